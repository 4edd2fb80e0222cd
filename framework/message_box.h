// The framework-style message box: the system's box owned by the main window,
// captioned with the application name.
#pragma once

#include <windows.h>

#include <string>

// The running program's file name without folder and extension.
std::string ApplicationName();

// Adds the exclamation icon to OK and OK/Cancel boxes, the question icon to
// Yes/No boxes, when `type` names no icon. Returns MessageBoxA's result.
int AppMessageBox(const std::string& text, UINT type = MB_OK);
