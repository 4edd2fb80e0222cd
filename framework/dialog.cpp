#include "framework/dialog.h"

#include "framework/control.h"
#include "framework/main_window.h"

#include <commctrl.h>

#include <algorithm>

namespace {
constexpr WPARAM kEscapeKey = 27;

// Centres a dialog on its owner when the owner shows, else on the screen's work
// area, and keeps it inside that area.
void Centre(HWND window) {
    HWND owner = GetWindow(window, GW_OWNER);
    const bool onOwner = owner && IsWindowVisible(owner) && !IsIconic(owner);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoA(MonitorFromWindow(onOwner ? owner : window, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT area = monitor.rcWork;
    RECT around = area, rect;
    if (onOwner) GetWindowRect(owner, &around);
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    int x = around.left + ((around.right - around.left) - width) / 2;
    int y = around.top + ((around.bottom - around.top) - height) / 2;
    x = std::max<int>(area.left, std::min<int>(x, area.right - width));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The owner of a dialog created without one: the main window's last active popup,
// so that a box opened from another dialog stays in front of that dialog.
HWND DefaultOwner() {
    HWND main = MainWindowHandle();
    return main ? GetLastActivePopup(main) : nullptr;
}
} // namespace

Dialog::Dialog(UINT templateId, HWND owner) : m_templateId(templateId), m_owner(owner) {}

Dialog::~Dialog() {
    if (m_hwnd) DestroyWindow(m_hwnd);
}

INT_PTR Dialog::DoModal() {
    HWND owner = m_owner ? m_owner : DefaultOwner();
    bool ownerDisabled = false;
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        ownerDisabled = true;
    }
    m_ending = false;
    m_result = -1;
    HWND window = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_templateId),
                                     owner, DialogProc, reinterpret_cast<LPARAM>(this));
    if (window && !m_ending) ShowWindow(window, SW_SHOWNORMAL);

    MSG message;
    while (window && !m_ending) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) break;
        if (!PreTranslateChain(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    if (ownerDisabled) EnableWindow(owner, TRUE);
    if (window) {
        if (owner && GetActiveWindow() == window) SetActiveWindow(owner);
        DestroyWindow(window);
    }
    return m_result;
}

bool Dialog::CreateModeless() {
    HWND owner = m_owner ? m_owner : DefaultOwner();
    m_ending = false;
    HWND window = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_templateId),
                                     owner, DialogProc, reinterpret_cast<LPARAM>(this));
    if (window) ShowWindow(window, SW_SHOWNORMAL);
    return window != nullptr;
}

void Dialog::EndDialog(INT_PTR result) {
    m_result = result;
    m_ending = true;
    // Wakes the loop if the call came from outside a dispatched message.
    if (m_hwnd) PostMessageA(m_hwnd, WM_NULL, 0, 0);
}

bool Dialog::PreTranslateMessage(MSG* message) {
    if (message->wParam == kEscapeKey) return false;
    return IsDialogMessageA(m_hwnd, message) != FALSE;
}

bool Dialog::PreTranslateChain(MSG* message) {
    if (!m_hwnd || (message->hwnd != m_hwnd && !IsChild(m_hwnd, message->hwnd))) return false;
    for (HWND window = message->hwnd; window && window != m_hwnd; window = GetParent(window)) {
        Control* control = Control::FromHandle(window);
        if (control && control->PreTranslateMessage(message)) return true;
    }
    return PreTranslateMessage(message);
}

void Dialog::DoDataExchange() {}

void Dialog::BindControl(int id, Control& control) { control.Attach(m_hwnd, id); }

BOOL Dialog::OnInitDialog() {
    DoDataExchange();
    return TRUE;
}

bool Dialog::OnCommand(WORD, WORD, HWND) { return false; }
bool Dialog::OnNotify(NMHDR*, LRESULT&) { return false; }
void Dialog::OnOK() { EndDialog(IDOK); }
void Dialog::OnCancel() { EndDialog(IDCANCEL); }
void Dialog::OnClose() { OnCancel(); }
bool Dialog::QueryCommandEnabled(UINT, bool&) { return false; }
HBRUSH Dialog::OnCtlColor(HDC, HWND, UINT) { return nullptr; }
bool Dialog::OnPaint() { return false; }
bool Dialog::OnSysCommand(UINT, LPARAM) { return false; }
bool Dialog::OnContextMenu(HWND, int, int) { return false; }
HICON Dialog::OnQueryDragIcon() { return nullptr; }
bool Dialog::OnSetCursor(HWND, UINT, UINT) { return false; }
bool Dialog::OnTimer(UINT_PTR) { return false; }
bool Dialog::OnAppMessage(UINT, WPARAM, LPARAM) { return false; }
void Dialog::OnDropFiles(HDROP drop) { DragFinish(drop); }
bool Dialog::OnCopyData(HWND, const COPYDATASTRUCT&) { return false; }
void Dialog::OnEnable(bool) {}
bool Dialog::OnDpiChanged(UINT, const RECT&) { return false; }

void Dialog::SetMessageResult(LRESULT result) { SetWindowLongPtrA(m_hwnd, DWLP_MSGRESULT, result); }

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* self;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        self->m_hwnd = window;
        SetWindowLongPtrA(window, DWLP_USER, lParam);
    } else {
        self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
    }
    if (!self) return FALSE;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, DWLP_USER, 0);
        self->m_hwnd = nullptr;
        return FALSE;
    }
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return FALSE;
    }
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        // Centred once laid out: a dialog may size itself to its content.
        const BOOL result = OnInitDialog();
        if (m_hwnd && !m_ending) Centre(m_hwnd);
        return result;
    }
    case WM_COMMAND:
        return HandleCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY: {
        LRESULT result = 0;
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!Control::ReflectNotify(header, result) && !OnNotify(header, result)) return FALSE;
        SetMessageResult(result);
        return TRUE;
    }
    case WM_CLOSE:
        OnClose();
        return TRUE;
    case WM_INITMENUPOPUP:
        if (HIWORD(lParam)) return FALSE; // the system menu has no update entries
        UpdateMenuCommands(reinterpret_cast<HMENU>(wParam));
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        Control* control =
            item->CtlType == ODT_MENU ? nullptr : Control::FromHandle(item->hwndItem);
        if (!control) return FALSE;
        control->DrawItem(*item);
        SetMessageResult(TRUE);
        return TRUE;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        HWND control = message == WM_CTLCOLORDLG ? m_hwnd : reinterpret_cast<HWND>(lParam);
        return reinterpret_cast<INT_PTR>(
            OnCtlColor(reinterpret_cast<HDC>(wParam), control, message - WM_CTLCOLORMSGBOX));
    }
    case WM_PAINT:
        return OnPaint();
    case WM_SYSCOMMAND:
        return OnSysCommand(static_cast<UINT>(wParam), lParam);
    case WM_CONTEXTMENU:
        return OnContextMenu(reinterpret_cast<HWND>(wParam), static_cast<short>(LOWORD(lParam)),
                             static_cast<short>(HIWORD(lParam)));
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return TRUE;
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        SetMessageResult(data && OnCopyData(reinterpret_cast<HWND>(wParam), *data));
        return TRUE;
    }
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_ENABLE:
        OnEnable(wParam != FALSE);
        return TRUE;
    case WM_DPICHANGED:
        if (!OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam))) return FALSE;
        SetMessageResult(0);
        return TRUE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
    case WM_SETCURSOR:
        if (!OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam)))
            return FALSE;
        SetMessageResult(TRUE);
        return TRUE;
    default:
        return message >= WM_APP && OnAppMessage(message, wParam, lParam);
    }
}

INT_PTR Dialog::HandleCommand(WORD code, WORD id, HWND control) {
    if (OnCommand(code, id, control)) return TRUE;
    if (code != BN_CLICKED) return FALSE;
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void Dialog::UpdateMenuCommands(HMENU dropDown) {
    int count = GetMenuItemCount(dropDown);
    for (int position = 0; position < count; ++position) {
        UINT id = GetMenuItemID(dropDown, position);
        if (id == 0) continue; // separator
        if (id == static_cast<UINT>(-1)) {
            // A nested drop-down stands for its first item and is never greyed
            // for lack of an entry.
            HMENU nested = GetSubMenu(dropDown, position);
            id = nested ? GetMenuItemID(nested, 0) : 0;
            if (id == 0 || id == static_cast<UINT>(-1)) continue;
        }
        bool enabled = false;
        if (QueryCommandEnabled(id, enabled))
            EnableMenuItem(dropDown, position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}
