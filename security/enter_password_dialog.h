// The gate: asks for the password before the main window loads anything. Only
// when no password has been set yet does it take a new one, typed twice; a
// stored password that cannot be read opens for nobody.
#pragma once

#include "framework/white_dialog.h"
#include "security/password_cipher.h"

#include <string>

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
    // The first start: the first entry is kept, the second must repeat it.
    void TakeNewPassword(const std::string& typed);
    void AskFor(const char* prompt);

    int m_accepted = 0;
    PasswordCipher* m_cipher = nullptr;
    bool m_confirming = false;
    std::string m_firstEntry;
};
