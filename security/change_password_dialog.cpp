/*
 * Runs Security, Change Password. The three masked fields are read on Save or Enter and checked in
 * turn: each must be filled, the current one must match the stored password, and the new one must
 * equal its confirmation. Only then is the stored password replaced. Every outcome is reported
 * through ShowMessage, and the dialog closes itself with WM_CLOSE only on cancel or success.
 */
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
        MakePasswordField(Handle(), id);
    // TRUE leaves the focus on the dialog manager's default control.
    return TRUE;
}

bool ChangePasswordDialog::OnCommand(WORD code, WORD id, HWND) {
    // Unhandled commands return false so the base dialog still processes them.
    if (code != BN_CLICKED) return false;
    if (id == IDC_SAVE_PASSWORD) {
        Save();
        return true;
    }
    if (id == IDC_CANCEL_PASSWORD) {
        // The same message the window's close box sends, so cancelling closes the dialog the usual
        // way.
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
    if (current.empty()) return ShowMessage(MsgCurrentPasswordEmpty);
    if (newText.empty()) return ShowMessage(MsgNewPasswordEmpty);
    if (confirm.empty()) return ShowMessage(MsgConfirmPasswordEmpty);
    PasswordMatch match;
    {
        // The wait cursor ends with this block, before any message appears.
        WaitCursor hourglass;
        match = MatchStoredPassword(current);
    }
    // A missing value and an unreadable one are both reported as no password found, since neither
    // can be compared.
    if (match == PasswordMatch::Missing || match == PasswordMatch::Unreadable)
        return ShowMessage(MsgPasswordNotFound);
    if (match == PasswordMatch::Wrong) return ShowMessage(MsgIncorrectCurrentPassword);
    // The new entries are compared only after the current password matched, so a wrong current
    // password is reported first.
    if (newText != confirm) return ShowMessage(MsgPasswordMismatch);
    ReplaceOutcome outcome;
    {
        WaitCursor hourglass;
        outcome = ReplaceStoredPassword(newText);
    }
    switch (outcome) {
    case ReplaceOutcome::KeyNotOpened:
        return ShowMessage(MsgRegistryAccessFailed);
    case ReplaceOutcome::NotWritten:
        return ShowMessage(MsgSetPasswordFailed);
    case ReplaceOutcome::Replaced:
        // The success message is shown before the dialog closes.
        ShowMessage(MsgPasswordChanged);
        SendMessageA(Handle(), WM_CLOSE, 0, 0);
        return;
    }
}
