// Keeps the main window answering during long work. While it lives the owner is
// disabled, so that no other command can start. The work calls Step after each
// item: every few hundredths of a second the waiting messages are dispatched, and
// after a fifth of a second a small dialog shows how far the work got, with
// Cancel.
#pragma once

#include "catalogue/progress.h"
#include "framework/white_dialog.h"

#include <string>

class ProgressDialog : public WhiteDialog, public Progress {
public:
    // `text` says what is being done ("Restoring items...").
    ProgressDialog(HWND owner, std::string text);
    // Gives the owner its input and its focus back.
    ~ProgressDialog() override;

    bool Step(int done, int total) override;
    // Ends the work after the current item, as Cancel does.
    void Stop() { m_stopped = true; }
    bool Stopped() const { return m_stopped; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void Pump(int done, int total);

    HWND m_owner;
    std::string m_text;
    DWORD m_started;
    DWORD m_lastPump;
    HWND m_ownerFocus;
    bool m_stopped = false;
};
