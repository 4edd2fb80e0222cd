// Security, Change Password: checks the current password and the new one twice,
// then replaces the stored password.
#pragma once

#include "framework/white_dialog.h"
#include "security/password_cipher.h"

class ChangePasswordDialog : public WhiteDialog {
public:
    explicit ChangePasswordDialog(HWND parent = nullptr);
    void SetCipher(PasswordCipher* cipher) { m_cipher = cipher; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WORD code, WORD id, HWND control) override;
    // Enter: the change, as the Save button runs it.
    void OnOK() override;

private:
    void Save();

    PasswordCipher* m_cipher = nullptr;
};
