// The application's main window: the default owner of dialogs created without
// one, and the owner of the framework-style message box.
#pragma once

#include <windows.h>

class Dialog;

void SetMainWindow(const Dialog* window);
// Null until the main window exists (and after it is gone).
HWND MainWindowHandle();
