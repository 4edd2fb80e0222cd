// The gate: asks for the password before the main window loads anything. At a
// first start (no password stored) it says that the text typed becomes the
// password and asks for it twice; a stored password that cannot be read opens
// for nobody. After five wrong attempts in a row it waits before it takes the
// next, longer each time (attempt_delay.h); the count is stored, so that a
// restart waits as long.
#pragma once

#include "framework/white_dialog.h"

#include <string>

class EnterPasswordDialog : public WhiteDialog {
public:
    explicit EnterPasswordDialog(HWND parent = nullptr);
    // 1 once access has been granted.
    int Accepted() const { return m_accepted; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WORD code, WORD id, HWND control) override;
    // Enter while OK is disabled comes as IDOK: it is an attempt too, and never
    // closes the gate.
    void OnOK() override;
    bool OnTimer(UINT_PTR id) override;

private:
    void CheckPassword();
    // The first start: the first entry is kept, the second must repeat it.
    void TakeNewPassword(const std::string& typed);
    void AskFor(const char* prompt);
    // No attempt is taken for `seconds`; the prompt counts them down.
    void Wait(int seconds);
    void ShowWait();

    int m_accepted = 0;
    bool m_firstStart = false;
    bool m_confirming = false;
    std::string m_firstEntry;
    bool m_waiting = false;
    DWORD m_waitStart = 0;
    DWORD m_waitLength = 0;
};
