/*
 * Runs the password gate as a small state machine over m_firstStart, m_confirming and m_waiting.
 * Each attempt, from the OK button or Enter, goes through CheckPassword. It either opens with the
 * stored password or, when none is stored, collects a new password twice. A wrong attempt starts a
 * countdown that disables OK and runs a timer; each tick rewrites the prompt, and the ask prompt
 * returns when the time is up. Success sets the accepted flag and closes the dialog with WM_CLOSE,
 * and the caller reads Accepted afterwards.
 */
#include "security/enter_password_dialog.h"

#include "framework/message_dialog.h"
#include "resources/resource_ids.h"
#include "security/attempt_delay.h"
#include "security/password_fields.h"
#include "security/stored_password.h"

#include <string>

namespace {
constexpr char kAskPrompt[] = "Type your password to access the software:";
constexpr char kChoosePrompt[] =
    "No password is set yet. Choose a password: the text you type becomes the password of the "
    "software.";
constexpr char kConfirmPrompt[] = "Type the same password again to confirm it:";
constexpr UINT_PTR kWaitTimer = 1;
// At 200 ms per tick the shown seconds change within a fifth of a second of the true value.
constexpr UINT kWaitTickMs = 200;
} // namespace

EnterPasswordDialog::EnterPasswordDialog(HWND parent) : WhiteDialog(IDD_ENTER_PASSWORD, parent) {}

BOOL EnterPasswordDialog::OnInitDialog() {
    WhiteDialog::OnInitDialog();
    MakePasswordField(Handle(), IDC_PASSWORD);
    m_firstStart = StoredPasswordMissing();
    AskFor(m_firstStart ? kChoosePrompt : kAskPrompt);
    // A restart with earlier failures on record begins in the countdown, before any attempt.
    if (!m_firstStart) Wait(SecondsToWaitAfter(FailedAttempts()));
    // FALSE because AskFor has already placed the focus on the field.
    return FALSE; // the focus is set
}

bool EnterPasswordDialog::OnCommand(WORD code, WORD id, HWND) {
    if (code != BN_CLICKED || id != IDC_DIALOG_OK) return false;
    CheckPassword();
    return true;
}

void EnterPasswordDialog::OnOK() { CheckPassword(); }

void EnterPasswordDialog::CheckPassword() {
    // Enter still arrives through OnOK while OK is disabled, so this guard is what blocks attempts
    // during a wait.
    if (m_waiting) return;
    const std::string typed = FieldText(Handle(), IDC_PASSWORD);
    if (typed.empty()) {
        ShowMessage(MsgEnterPassword);
        return;
    }
    // The stored password came or went behind the gate's back: it says so
    // before it takes anything.
    const bool missing = StoredPasswordMissing();
    // The typed text is dropped and any half-finished confirmation is reset; the user types again
    // under the fresh prompt.
    if (missing != m_firstStart) {
        m_firstStart = missing;
        m_confirming = false;
        m_firstEntry.clear();
        AskFor(missing ? kChoosePrompt : kAskPrompt);
        return;
    }
    if (m_firstStart) {
        TakeNewPassword(typed);
        return;
    }
    bool opened = false;
    {
        WaitCursor hourglass;
        opened = OpenWithStoredPassword(typed);
    }
    if (!opened) {
        // A value that is there but cannot be read matches no text: resetting it
        // takes deleting it outside the program.
        Wait(SecondsToWaitAfter(FailedAttempts()));
        ShowMessage(MsgIncorrectPassword);
        return;
    }
    // Set before closing, so Accepted reads 1 once the dialog is gone.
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
    const bool same = typed == m_firstEntry;
    // The first entry is cleared whether or not the two match, so a mismatch starts over from
    // choosing.
    m_firstEntry.clear();
    if (!same) {
        AskFor(kChoosePrompt);
        ShowMessage(MsgPasswordMismatch);
        return;
    }
    bool stored = false;
    {
        WaitCursor hourglass;
        stored = CreateStoredPassword(typed);
    }
    // A failed store still closes the gate, with Accepted left at 0.
    if (stored) m_accepted = 1;
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

void EnterPasswordDialog::AskFor(const char* prompt) {
    SetDlgItemTextA(Handle(), IDC_PASSWORD_PROMPT, prompt);
    // Each new prompt clears the field, so old text never carries into the next step.
    SetDlgItemTextA(Handle(), IDC_PASSWORD, "");
    SetFocus(GetDlgItem(Handle(), IDC_PASSWORD));
}

void EnterPasswordDialog::Wait(int seconds) {
    if (seconds <= 0) return;
    m_waiting = true;
    m_waitStart = GetTickCount();
    // For example, 16 seconds gives 16000 ms. Tick counts are unsigned, so the difference in
    // ShowWait stays right across a counter wraparound.
    m_waitLength = static_cast<DWORD>(seconds) * 1000;
    EnableWindow(GetDlgItem(Handle(), IDC_DIALOG_OK), FALSE);
    SetTimer(Handle(), kWaitTimer, kWaitTickMs, nullptr);
    ShowWait();
}

bool EnterPasswordDialog::OnTimer(UINT_PTR id) {
    if (id != kWaitTimer) return false;
    ShowWait();
    return true;
}

// The seconds left, rounded up; once none are, the gate asks as before.
void EnterPasswordDialog::ShowWait() {
    const DWORD waited = GetTickCount() - m_waitStart;
    if (waited >= m_waitLength) {
        KillTimer(Handle(), kWaitTimer);
        m_waiting = false;
        EnableWindow(GetDlgItem(Handle(), IDC_DIALOG_OK), TRUE);
        // Waits follow only attempts against a stored password, so the ask prompt is the one to
        // restore.
        SetDlgItemTextA(Handle(), IDC_PASSWORD_PROMPT, kAskPrompt);
        // Not while a message of the gate is up: it keeps the focus.
        if (IsWindowEnabled(Handle())) SetFocus(GetDlgItem(Handle(), IDC_PASSWORD));
        return;
    }
    // Rounds up: with 16000 ms to wait and 15001 passed, (999 + 999) / 1000 gives 1 and the prompt
    // says "1 second"; at the start it shows 16.
    const DWORD left = (m_waitLength - waited + 999) / 1000;
    const std::string text = "Too many wrong passwords: wait " + std::to_string(left) +
                             (left == 1 ? " second" : " seconds") + " before the next attempt.";
    SetDlgItemTextA(Handle(), IDC_PASSWORD_PROMPT, text.c_str());
}
