// The password fields of both password dialogs.
#pragma once

#include <windows.h>

#include <string>

// The most characters a password field takes.
constexpr int kPasswordFieldLimit = 25;

// The whole text of a dialog's edit field.
std::string FieldText(HWND dialog, int id);
