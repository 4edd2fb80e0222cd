// The gate: asks for the password before the main window loads anything. With
// no readable password stored, the text typed becomes the password.
#pragma once

#include "framework/white_dialog.h"
#include "security/password_cipher.h"

class EnterPasswordDialog : public WhiteDialog {
public:
    explicit EnterPasswordDialog(HWND parent = nullptr);
    void SetCipher(PasswordCipher* cipher) { m_cipher = cipher; }
    // 1 once access has been granted.
    int Accepted() const { return m_accepted; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WORD code, WORD id, HWND control) override;

private:
    void CheckPassword();

    int m_accepted = 0;
    PasswordCipher* m_cipher = nullptr;
};
