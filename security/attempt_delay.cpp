/*
 * Doubles from 1 once per failure beyond four and stops at the cap: 5 gives 2, 8 gives 16, and 9
 * would give 32, so it returns 30. The loop ends at the cap, so large counts cannot overflow.
 */
#include "security/attempt_delay.h"

int SecondsToWaitAfter(int failures) {
    if (failures <= kAttemptsWithoutWait) return 0;
    int seconds = 1;
    for (int beyond = failures - kAttemptsWithoutWait; beyond > 0 && seconds < kLongestWaitSeconds;
         --beyond)
        seconds *= 2;
    return seconds < kLongestWaitSeconds ? seconds : kLongestWaitSeconds;
}
