#include "app/link_label.h"

#include "resources/product_info.h"
#include "resources/resource_ids.h"

namespace {
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr COLORREF kVisitedColour = RGB(128, 0, 128);
} // namespace

void LinkLabel::Init(HWND window) {
    m_hLinkCursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_HAND));
    m_linkVisited = 0;
    LOGFONTA font{};
    auto windowFont = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    if (!windowFont || !GetObjectA(windowFont, sizeof(font), &font)) return;
    font.lfUnderline = TRUE;
    m_linkFont.reset(CreateFontIndirectA(&font));
    SendDlgItemMessageA(window, m_controlId, WM_SETFONT, reinterpret_cast<WPARAM>(m_linkFont.get()),
                        TRUE);
}

void LinkLabel::OnCtlColor(HWND, HDC dc, HWND control) {
    if (GetDlgCtrlID(control) != m_controlId) return;
    SetTextColor(dc, m_linkVisited ? kVisitedColour : kLinkColour);
}

bool LinkLabel::OnSetCursor(HWND window) const {
    if (GetDlgCtrlID(window) != m_controlId) return false;
    SetCursor(m_hLinkCursor);
    return true;
}

void LinkLabel::OnClick(HWND window, ShellServices& shell) {
    m_linkVisited = 1;
    InvalidateRect(window, nullptr, TRUE);
    shell.OpenWebPage(PRODUCT_WEB_ADDRESS);
}
