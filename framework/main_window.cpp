/*
 * Holds one process-wide pointer to the main window dialog and hands out its handle.
 */
#include "framework/main_window.h"

#include "framework/dialog.h"

namespace {
const Dialog* g_mainWindow = nullptr;
}

void SetMainWindow(const Dialog* window) { g_mainWindow = window; }

HWND MainWindowHandle() { return g_mainWindow ? g_mainWindow->Handle() : nullptr; }
