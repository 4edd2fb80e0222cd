// A start of the program with /add while another copy is open hands its paths
// to that copy's main window with WM_COPYDATA instead of refusing to run. The
// window takes them from the moment it exists, also while it asks for the
// password, and adds them once it is open.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Marks `window` as the one that takes handed-over paths and lets the message in
// from a process that runs without elevation.
void TakeHandovers(HWND window);

// Sends `names` (at least one) to the window that takes them, waiting a few
// seconds for it to appear while the other copy starts. True once the window has
// taken them; false when there is no such window or it did not take them.
bool HandOver(const std::vector<std::wstring>& names);

// The names of a WM_COPYDATA that carries a handover; false (and no names) for
// any other data: another tag, a wrong size, no closing zero.
bool ReadHandover(const COPYDATASTRUCT& data, std::vector<std::wstring>& names);
