#include "security/change_password_dialog.h"

#include "framework/message_dialog.h"
#include "resources/resource_ids.h"
#include "security/password_fields.h"
#include "security/stored_password.h"

ChangePasswordDialog::ChangePasswordDialog(HWND parent)
    : WhiteDialog(IDD_CHANGE_PASSWORD, parent) {}

BOOL ChangePasswordDialog::OnInitDialog() {
    WhiteDialog::OnInitDialog();
    for (int id : {IDC_CURRENT_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD})
        SendDlgItemMessageA(Handle(), id, EM_LIMITTEXT, kPasswordFieldLimit, 0);
    return TRUE;
}

bool ChangePasswordDialog::OnCommand(WORD code, WORD id, HWND) {
    if (code != BN_CLICKED) return false;
    if (id == IDC_SAVE_PASSWORD) {
        Save();
        return true;
    }
    if (id == IDC_CANCEL_PASSWORD) {
        SendMessageA(Handle(), WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

void ChangePasswordDialog::OnOK() { Save(); }

// The checks run in this order; the first that fails says why and the dialog
// stays open with the fields as typed.
void ChangePasswordDialog::Save() {
    const std::string current = FieldText(Handle(), IDC_CURRENT_PASSWORD);
    const std::string newText = FieldText(Handle(), IDC_NEW_PASSWORD);
    const std::string confirm = FieldText(Handle(), IDC_CONFIRM_PASSWORD);
    std::string stored;
    if (current.empty()) return ShowMessage(MsgCurrentPasswordEmpty);
    if (newText.empty()) return ShowMessage(MsgNewPasswordEmpty);
    if (confirm.empty()) return ShowMessage(MsgConfirmPasswordEmpty);
    if (!ReadStoredPassword(m_cipher, stored)) return ShowMessage(MsgPasswordNotFound);
    if (current != stored) return ShowMessage(MsgIncorrectCurrentPassword);
    if (newText != confirm) return ShowMessage(MsgPasswordMismatch);
    switch (ReplaceStoredPassword(m_cipher, newText)) {
    case ReplaceOutcome::KeyNotOpened:
        return ShowMessage(MsgRegistryAccessFailed);
    case ReplaceOutcome::NotWritten:
        return ShowMessage(MsgSetPasswordFailed);
    case ReplaceOutcome::Replaced:
        ShowMessage(MsgPasswordChanged);
        SendMessageA(Handle(), WM_CLOSE, 0, 0);
        return;
    }
}
