#include "app/link_label.h"

#include "framework/display_dpi.h"
#include "resources/product_info.h"
#include "resources/resource_ids.h"

namespace {
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr COLORREF kVisitedColour = RGB(128, 0, 128);
} // namespace

void LinkLabel::Init(HWND window, UINT dpi) {
    m_linkVisited = 0;
    Rescale(window, dpi);
}

void LinkLabel::Rescale(HWND window, UINT dpi) {
    // The cursor file holds a size for each display scale.
    const int size = SystemMetricForDpi(SM_CXCURSOR, dpi);
    m_hLinkCursor.reset(static_cast<HCURSOR>(LoadImageA(
        GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_HAND), IMAGE_CURSOR, size, size, 0)));
    LOGFONTA font{};
    // The label's own font is the window's, as the window's layout gave it.
    auto labelFont =
        reinterpret_cast<HFONT>(SendDlgItemMessageA(window, m_controlId, WM_GETFONT, 0, 0));
    if (!labelFont || !GetObjectA(labelFont, sizeof(font), &font)) return;
    font.lfUnderline = TRUE;
    // The label lets go of the old font before it is deleted.
    UniqueFont linkFont(CreateFontIndirectA(&font));
    SendDlgItemMessageA(window, m_controlId, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont.get()),
                        TRUE);
    m_linkFont = std::move(linkFont);
}

void LinkLabel::OnCtlColor(HWND, HDC dc, HWND control) {
    if (GetDlgCtrlID(control) != m_controlId) return;
    SetTextColor(dc, m_linkVisited ? kVisitedColour : kLinkColour);
}

bool LinkLabel::OnSetCursor(HWND window) const {
    if (GetDlgCtrlID(window) != m_controlId) return false;
    SetCursor(m_hLinkCursor.get());
    return true;
}

void LinkLabel::OnClick(HWND window, ShellServices& shell) {
    m_linkVisited = 1;
    InvalidateRect(window, nullptr, TRUE);
    shell.OpenWebPage(PRODUCT_WEB_ADDRESS);
}
