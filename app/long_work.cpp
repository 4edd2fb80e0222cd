/*
 * Asks a Run still under way to stop, then close its owner.
 */
#include "app/long_work.h"

bool LongWork::CloseAfterWork() {
    if (!m_progress) return false;
    m_closeAfterWork = true;
    m_progress->Stop();
    return true;
}
