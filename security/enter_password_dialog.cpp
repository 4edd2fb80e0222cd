#include "security/enter_password_dialog.h"

#include "framework/message_dialog.h"
#include "resources/resource_ids.h"
#include "security/password_fields.h"
#include "security/stored_password.h"

#include <cstring>

namespace {
constexpr char kAskPrompt[] = "Type your password to access the software:";
constexpr char kConfirmPrompt[] = "Type the new password again to confirm it:";
} // namespace

EnterPasswordDialog::EnterPasswordDialog(HWND parent) : WhiteDialog(IDD_ENTER_PASSWORD, parent) {}

BOOL EnterPasswordDialog::OnInitDialog() {
    WhiteDialog::OnInitDialog();
    HWND field = GetDlgItem(Handle(), IDC_PASSWORD);
    SendMessageA(field, EM_LIMITTEXT, kPasswordFieldLimit, 0);
    SendMessageA(field, EM_SETPASSWORDCHAR, '*', 0);
    SetFocus(field);
    return TRUE;
}

bool EnterPasswordDialog::OnCommand(WORD code, WORD id, HWND) {
    if (code != BN_CLICKED || id != IDC_DIALOG_OK) return false;
    CheckPassword();
    return true;
}

void EnterPasswordDialog::CheckPassword() {
    const std::string typed = FieldText(Handle(), IDC_PASSWORD);
    if (typed.empty()) {
        ShowMessage(MsgEnterPassword);
        return;
    }
    if (StoredPasswordMissing()) {
        TakeNewPassword(typed);
        return;
    }
    // A value that is there but cannot be read matches no text: resetting it
    // takes deleting it outside the program.
    std::string stored;
    if (!ReadStoredPassword(m_cipher, stored) || typed != stored) {
        ShowMessage(MsgIncorrectPassword);
        return;
    }
    m_accepted = 1;
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

void EnterPasswordDialog::TakeNewPassword(const std::string& typed) {
    if (!m_confirming) {
        m_firstEntry = typed;
        m_confirming = true;
        AskFor(kConfirmPrompt);
        return;
    }
    m_confirming = false;
    if (typed != m_firstEntry) {
        m_firstEntry.clear();
        AskFor(kAskPrompt);
        ShowMessage(MsgPasswordMismatch);
        return;
    }
    char buffer[kPasswordBufferSize] = {};
    std::strncpy(buffer, typed.c_str(), sizeof(buffer) - 1);
    if (CreateStoredPassword(m_cipher, buffer)) m_accepted = 1;
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

void EnterPasswordDialog::AskFor(const char* prompt) {
    SetDlgItemTextA(Handle(), IDC_PASSWORD_PROMPT, prompt);
    SetDlgItemTextA(Handle(), IDC_PASSWORD, "");
    SetFocus(GetDlgItem(Handle(), IDC_PASSWORD));
}
