// The password fields of both password dialogs.
#pragma once

#include <windows.h>

#include <string>

// The most characters a password field takes.
constexpr int kPasswordFieldLimit = 25;

// The whole text of a dialog's edit field.
std::string FieldText(HWND dialog, int id);

// Masks a password field (ES_PASSWORD set, '*' for each character) and limits
// its length.
void MakePasswordField(HWND dialog, int id);

// The hourglass while a verifier is derived; the previous cursor comes back.
class WaitCursor {
public:
    WaitCursor() : m_previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};
