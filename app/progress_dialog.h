// Keeps the main window answering during long work. The work calls Step after
// each item: from the first pause on, the owner is disabled (no other command can
// start) and its messages are dispatched every few hundredths of a second; after
// a fifth of a second a small dialog shows how far the work got, with Cancel.
#pragma once

#include "catalogue/progress.h"
#include "framework/white_dialog.h"

#include <string>

class ProgressDialog : public WhiteDialog, public Progress {
public:
    // `text` says what is being done ("Restoring items...").
    ProgressDialog(HWND owner, std::string text);
    // Gives the owner its input back.
    ~ProgressDialog() override;

    bool Step(int done, int total) override;
    // Ends the work after the current item, as Cancel does.
    void Stop() { m_stopped = true; }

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
    bool m_ownerDisabled = false;
    HWND m_ownerFocus = nullptr;
    bool m_stopped = false;
};
