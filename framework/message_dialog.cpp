/*
 * Shows one line of text in a modal dialog. OnInitDialog picks the text, and FitText then widens
 * the dialog to fit it or shortens it with an ellipsis. The ShowMessage overloads add a system
 * error reason to a fixed or custom text. Confirm asks its question in the system's box instead.
 */
#include "framework/message_dialog.h"

#include "framework/code_page.h"
#include "framework/message_font.h"
#include "framework/unique_handle.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <string>

MessageDialog::MessageDialog(HWND parent) : WhiteDialog(IDD_MESSAGE, parent) {}

BOOL MessageDialog::OnInitDialog() {
    WhiteDialog::OnInitDialog();
    UseMessageFont(GetDlgItem(Handle(), IDC_MESSAGE_TEXT)); // texts may name items in any script
    // Any other code keeps the template's text.
    if (m_code == MsgCustomText)
        SetDlgItemTextA(Handle(), IDC_MESSAGE_TEXT, m_customText.c_str());
    else if (const char* text = MessageText(m_code))
        SetDlgItemTextA(Handle(), IDC_MESSAGE_TEXT, text);
    // FitText measures the text with the label's current font, so it must run after both the font
    // and the text are set.
    FitText();
    return TRUE;
}

void MessageDialog::FitText() {
    HWND label = GetDlgItem(Handle(), IDC_MESSAGE_TEXT);
    const int length = GetWindowTextLengthW(label);
    // One extra character leaves room for the terminator that GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(label, &text[0], length + 1);
    SIZE size{};
    {
        ScopedWindowDC dc(label);
        ScopedSelectObject font(dc.dc(),
                                reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
        // The text is measured with the label's own font selected into the DC, not the DC's
        // default font.
        GetTextExtentPoint32W(dc.dc(), text.c_str(), length, &size);
    }

    RECT labelRect, dialogRect;
    GetWindowRect(label, &labelRect);
    GetWindowRect(Handle(), &dialogRect);
    // A 2-pixel margin is added to the text width. For example, a 300-pixel text in a 250-pixel
    // label gives missing = 52.
    const int missing = size.cx + 2 - (labelRect.right - labelRect.left);
    // One line, never wrapped: a second line would not fit the label.
    LONG style = (GetWindowLongA(label, GWL_STYLE) & ~SS_TYPEMASK) | SS_LEFTNOWORDWRAP;
    if (missing > 0) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoA(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
        // The dialog may grow to at most nine tenths of the work area's width on its monitor.
        const int most = (monitor.rcWork.right - monitor.rcWork.left) * 9 / 10;
        // The growth is capped at the room left up to that width, and is never negative. For
        // example, a 400-pixel dialog on a 1920-pixel work area gets min(52, 1728 - 400) = 52.
        const int grow =
            std::max(0, std::min<int>(missing, most - (dialogRect.right - dialogRect.left)));
        SetWindowPos(Handle(), nullptr, 0, 0, dialogRect.right - dialogRect.left + grow,
                     dialogRect.bottom - dialogRect.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(label, nullptr, 0, 0, labelRect.right - labelRect.left + grow,
                     labelRect.bottom - labelRect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        HWND ok = GetDlgItem(Handle(), IDC_DIALOG_OK);
        RECT okRect;
        GetWindowRect(ok, &okRect);
        // GetWindowRect gives screen coordinates, and SetWindowPos on a child needs client
        // coordinates.
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&okRect), 2);
        // OK moves by half the growth, so it keeps its place relative to the dialog's centre.
        SetWindowPos(ok, nullptr, okRect.left + grow / 2, okRect.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Only text that still does not fit gets the ellipsis.
        if (grow < missing) style |= SS_PATHELLIPSIS;
    }
    // The single-line style is applied even when the dialog did not need to grow.
    SetWindowLongA(label, GWL_STYLE, style);
    InvalidateRect(label, nullptr, TRUE);
}

bool MessageDialog::OnCommand(WORD code, WORD id, HWND) {
    if (code != BN_CLICKED || id != IDC_DIALOG_OK) return false;
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
    return true;
}

void ShowMessage(int code) {
    MessageDialog dialog;
    dialog.SetCode(code);
    dialog.DoModal();
}

namespace {
// The system's one-line text for an error code, or its number when it has none.
std::string ReasonText(std::uint32_t reason) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
        nullptr, reason, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When FormatMessageW fails or finds no text, the string is empty and the fallback below
    // gives, for example, "error 5".
    std::wstring wide = length ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    for (wchar_t& c : wide)
        if (c == L'\r' || c == L'\n') c = L' ';
    // This trims the trailing spaces left by the line breaks. A text of only spaces gives npos + 1
    // = 0 and is erased entirely.
    wide.erase(wide.find_last_not_of(L' ') + 1);
    return wide.empty() ? "error " + std::to_string(reason) : Narrow(wide);
}
} // namespace

void ShowMessage(int code, std::uint32_t reason) {
    const char* text = MessageText(code);
    // A zero reason, or a code with no fixed text, goes to the plain code form, which keeps the
    // template's text for an unknown code.
    if (reason == 0 || !text) return ShowMessage(code);
    ShowMessage(std::string(text), reason);
}

void ShowMessage(const std::string& text, std::uint32_t reason) {
    ShowMessage(reason == 0 ? text : text + ": " + ReasonText(reason));
}

void ShowMessage(const std::string& text) {
    MessageDialog dialog;
    dialog.SetCode(MsgCustomText);
    dialog.SetCustomText(text);
    dialog.DoModal();
}

bool Confirm(HWND owner, const char* question) {
    // This uses the system's box with a fixed caption, not the message dialog.
    return MessageBoxA(owner, question, "Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
