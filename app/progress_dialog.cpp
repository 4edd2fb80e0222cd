/*
 * The constructor disables the owner. Step pumps messages at most every 30 ms. Pump creates the
 * modeless dialog only once 200 ms have passed, updates its bar, and dispatches waiting messages.
 * Cancel, Close or a quit message set the stop flag, which Step returns negated.
 */
#include "app/progress_dialog.h"

#include "resources/resource_ids.h"

#include <commctrl.h>

#include <utility>

namespace {
// Messages wait at most this long, well inside what feels immediate.
constexpr DWORD kPumpEveryMs = 30;
// Work that ends sooner shows no dialog.
constexpr DWORD kShowAfterMs = 200;
} // namespace

ProgressDialog::ProgressDialog(HWND owner, std::string text)
    : WhiteDialog(IDD_PROGRESS, owner), m_owner(owner), m_text(std::move(text)),
      m_started(GetTickCount()), m_lastPump(m_started), m_ownerFocus(GetFocus()) {
    EnableWindow(m_owner, FALSE);
}

ProgressDialog::~ProgressDialog() {
    // The owner is enabled before the dialog is destroyed, so that activation can return to it.
    EnableWindow(m_owner, TRUE);
    if (Handle()) DestroyWindow(Handle());
    if (m_ownerFocus && IsWindow(m_ownerFocus)) SetFocus(m_ownerFocus);
}

BOOL ProgressDialog::OnInitDialog() {
    WhiteDialog::OnInitDialog();
    SetDlgItemTextA(Handle(), IDC_PROGRESS_TEXT, m_text.c_str());
    return TRUE;
}

bool ProgressDialog::Step(int done, int total) {
    const DWORD now = GetTickCount();
    if (now - m_lastPump >= kPumpEveryMs) {
        m_lastPump = now;
        Pump(done, total);
    }
    return !m_stopped;
}

void ProgressDialog::Pump(int done, int total) {
    if (!Handle() && GetTickCount() - m_started >= kShowAfterMs) CreateModeless();
    if (Handle()) {
        HWND bar = GetDlgItem(Handle(), IDC_PROGRESS_BAR);
        SendMessageA(bar, PBM_SETRANGE32, 0, total);
        SendMessageA(bar, PBM_SETPOS, done, 0);
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit message is posted again so that the outer message loop still ends. The work
            // also stops.
            PostQuitMessage(static_cast<int>(message.wParam));
            m_stopped = true;
            return;
        }
        // A message the dialog's chain handles is not translated or dispatched again.
        if (Handle() && PreTranslateChain(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void ProgressDialog::OnCancel() { m_stopped = true; }

void ProgressDialog::OnClose() { m_stopped = true; }
