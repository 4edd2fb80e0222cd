// How long the password gate waits after wrong attempts in a row. Portable.
#pragma once

// Wrong attempts in a row that cost no wait beyond their own derivation.
constexpr int kAttemptsWithoutWait = 4;
// The longest wait.
constexpr int kLongestWaitSeconds = 30;

// Seconds to wait before the next attempt after `failures` wrong attempts in a
// row: none up to four, then 2, 4, 8, 16 and 30 from the ninth on.
int SecondsToWaitAfter(int failures);
