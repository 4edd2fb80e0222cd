/*
 * Draws a push button from a bitmap strip of three equal faces and gives it a lazily made tooltip
 * of its own. LoadSkin sets the face size that DrawItem and the focus mark rely on. DrawItem
 * chooses a face from the item state and from m_hover. m_hover is set and cleared by the hover and
 * leave notices that OnMouseMove requests through mouse tracking. The tooltip is created the first
 * time SetToolTipText or PreTranslateMessage needs it, fed every relayed message, and released on
 * WM_DESTROY.
 */
#include "skin/skin_button.h"

#include <commctrl.h>

namespace {
// The button's tooltip holds a single tool under this id; adding it, renaming it and moving its
// rectangle all name the same tool.
constexpr UINT_PTR kToolId = 1;
// Pixels of pure white in the strip are left out by TransparentBlt, so the background filled first
// shows through them.
constexpr COLORREF kTransparent = RGB(255, 255, 255);
// A hover notice comes 1 ms after the pointer rests, so the hover face appears almost as soon as
// the pointer enters.
constexpr DWORD kHoverMilliseconds = 1;
// The focus mark sits 3 pixels inside each edge of the face, e.g. from (3,3) to (27,27) on a 30 by
// 30 face.
constexpr int kFocusInset = 3;

// Names the tool by button window and kToolId; callers that only move the rectangle pass a null
// text.
TTTOOLINFOA ToolInfo(HWND button, const char* text) {
    TTTOOLINFOA info{};
    info.cbSize = sizeof(info);
    info.hwnd = button;
    info.uId = kToolId;
    info.lpszText = const_cast<char*>(text);
    return info;
}
} // namespace

SkinButton::~SkinButton() = default;

BOOL SkinButton::LoadSkin(UINT bitmapId) {
    m_skin.reset(
        static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId),
                                        IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)));
    BITMAP info{};
    // GetObjectA fills the bitmap's size; when the load or that query fails, the bitmap is dropped
    // and both face sizes go to 0, so DrawItem and the mark draw nothing.
    if (!m_skin || !GetObjectA(m_skin.get(), sizeof(info), &info)) {
        m_skin.reset();
        m_faceWidth = m_faceHeight = 0;
        return FALSE;
    }
    // The strip holds three faces side by side, e.g. a 90 by 30 bitmap gives faces of 30 by 30.
    m_faceWidth = info.bmWidth / 3;
    m_faceHeight = info.bmHeight;
    // Sized only: its place in the tab order stays the template's.
    SetWindowPos(Handle(), nullptr, 0, 0, m_faceWidth, m_faceHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    // The tool rectangle was set from the old client size when the tool was added; it is moved
    // here to cover the resized button.
    if (m_toolTip) { // a new scale's skin: the tip covers the new face
        TTTOOLINFOA info = ToolInfo(Handle(), nullptr);
        GetClientRect(Handle(), &info.rect);
        SendMessageA(m_toolTip.get(), TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
    }
    return TRUE;
}

void SkinButton::EnsureToolTip() {
    if (m_toolTip) return;
    // A popup owned by the button; it is activated only by SetToolTipText.
    m_toolTip.reset(CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                    GetModuleHandleA(nullptr), nullptr));
    // Created inactive, so relayed messages show nothing until a text is given.
    if (m_toolTip) SendMessageA(m_toolTip.get(), TTM_ACTIVATE, FALSE, 0);
}

void SkinButton::SetToolTipText(const char* text, BOOL activate) {
    if (!text) return;
    EnsureToolTip();
    if (!m_toolTip) return;
    TTTOOLINFOA info = ToolInfo(Handle(), text);
    // The tool is added only the first time, with the client rectangle; later calls keep that tool
    // and only change its text.
    if (SendMessageA(m_toolTip.get(), TTM_GETTOOLCOUNT, 0, 0) == 0) {
        GetClientRect(Handle(), &info.rect);
        SendMessageA(m_toolTip.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
    // Also sets the text right after the first add, which is harmless, and is the only step on
    // later calls.
    SendMessageA(m_toolTip.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageA(m_toolTip.get(), TTM_ACTIVATE, activate, 0);
}

bool SkinButton::PreTranslateMessage(MSG* message) {
    // The first message seen here creates the tooltip, so relaying starts even before any text is
    // set.
    EnsureToolTip();
    if (m_toolTip)
        SendMessageA(m_toolTip.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
    return Control::PreTranslateMessage(message);
}

void SkinButton::DrawItem(const DRAWITEMSTRUCT& item) {
    if (!m_skin) return;
    UniqueMemoryDC memory(CreateCompatibleDC(item.hDC));
    if (!memory) return;
    ScopedSelectObject select(memory.get(), m_skin.get());
    // The faces are drawn transparently: the background goes first, or a face
    // would land on the one before it.
    auto background = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(Handle()), WM_CTLCOLORBTN,
                                                            reinterpret_cast<WPARAM>(item.hDC),
                                                            reinterpret_cast<LPARAM>(Handle())));
    // When the parent answers WM_CTLCOLORBTN with no brush, the system button face colour is used.
    FillRect(item.hDC, &item.rcItem, background ? background : GetSysColorBrush(COLOR_BTNFACE));
    // The pressed state wins over hover; with 30-pixel faces, pressed reads from x 30, hover from
    // x 60, and any other state reads from x 0.
    int sourceX = 0;
    if (item.itemState & ODS_SELECTED)
        sourceX = m_faceWidth;
    else if (m_hover)
        sourceX = 2 * m_faceWidth;
    TransparentBlt(item.hDC, 0, 0, m_faceWidth, m_faceHeight, memory.get(), sourceX, 0, m_faceWidth,
                   m_faceHeight, kTransparent);
    // The keyboard's place, once the user works with the keyboard.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & (ODS_NOFOCUSRECT | ODS_DISABLED))) {
        RECT mark{kFocusInset, kFocusInset, m_faceWidth - kFocusInset, m_faceHeight - kFocusInset};
        DrawFocusRect(item.hDC, &mark);
    }
}

// Tracking is requested once and not again until the leave notice clears m_tracking; a failed
// request leaves it FALSE, so the next move tries again.
void SkinButton::OnMouseMove() {
    if (m_tracking) return;
    TRACKMOUSEEVENT request{};
    request.cbSize = sizeof(request);
    request.dwFlags = TME_HOVER | TME_LEAVE;
    request.hwndTrack = Handle();
    request.dwHoverTime = kHoverMilliseconds;
    m_tracking = _TrackMouseEvent(&request);
}

LRESULT SkinButton::OnMouseHover() {
    // Redraws the whole button, erasing it first, so DrawItem picks the hover face.
    m_hover = TRUE;
    InvalidateRect(Handle(), nullptr, TRUE);
    return 0;
}

LRESULT SkinButton::OnMouseLeave() {
    // Clearing m_tracking lets the next mouse move ask for hover and leave notices again.
    m_tracking = FALSE;
    m_hover = FALSE;
    InvalidateRect(Handle(), nullptr, TRUE);
    return 0;
}

LRESULT SkinButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        // The move still reaches the base procedure, since break, not return, follows.
        OnMouseMove();
        break;
    case WM_MOUSEHOVER:
        return OnMouseHover();
    case WM_MOUSELEAVE:
        return OnMouseLeave();
    case WM_DESTROY:
        // The tooltip is owned by the button, so it is released here while the button's window
        // still exists.
        m_toolTip.reset();
        break;
    case WM_GETDLGCODE:
        // A push button to the dialog, the default one while it has the focus:
        // Enter on it clicks it.
        return DLGC_BUTTON | (GetFocus() == Handle() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
        // The dialog makes the focused push button its default by its style; the
        // face stays drawn by the button.
        wParam = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW;
        break;
    default:
        break;
    }
    return Control::WindowProc(message, wParam, lParam);
}
