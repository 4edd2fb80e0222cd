#include "security/enter_password_dialog.h"

#include "app/message_dialog.h"
#include "resources/resource_ids.h"
#include "security/password_fields.h"
#include "security/stored_password.h"

#include <cstring>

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
    std::string stored;
    if (ReadStoredPassword(m_cipher, stored)) {
        if (typed != stored) {
            ShowMessage(MsgIncorrectPassword);
            return;
        }
        m_accepted = 1;
    } else {
        // No readable password: what was typed becomes the password.
        char buffer[kPasswordBufferSize] = {};
        std::strncpy(buffer, typed.c_str(), sizeof(buffer) - 1);
        if (CreateStoredPassword(m_cipher, buffer)) m_accepted = 1;
    }
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
}
