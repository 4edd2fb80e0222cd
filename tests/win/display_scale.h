// Tests that need the display at another DPI run in a process of their own:
// Wine reads HKCU\Control Panel\Desktop\LogPixels once, when a process starts.
#pragma once

#include <windows.h>

#include <string>

// Runs the tests of this program that `filter` names (disabled ones included)
// in a new process that sees the display at `dpi`, with its output on ours,
// and puts LogPixels back as it was. The child's exit code: 0 when they passed;
// a child still running after a minute is ended with WAIT_TIMEOUT.
DWORD RunTestsAtDpi(UINT dpi, const std::string& filter);
