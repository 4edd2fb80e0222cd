/*
 * Reads the window's dialog template once, then on each Apply picks the art scale nearest the DPI,
 * builds the template's font for that DPI, sizes the frame around the scaled template and moves
 * each control in the template to its scaled rectangle. Bitmap statics also get the picture drawn
 * for that scale and take its size. Load must run before Apply for more than the scale to change;
 * m_pictures keeps the shown bitmaps alive.
 */
#include "app/main_layout.h"

#include "framework/display_dpi.h"
#include "skin/art_scale.h"

namespace {
// The dialog base units of the template's font ("MS Sans Serif" 8 points) at
// 96 DPI, which the dialog manager maps the template with there: the 96 DPI
// layout that every scale grows from.
constexpr SIZE kBaseUnitsAt96{6, 13};
} // namespace

bool MainLayout::Load(UINT templateId) {
    m_loaded = LoadDialogTemplate(templateId, m_template);
    return m_loaded;
}

// Position and size convert separately, as the dialog manager converts them.
RECT MainLayout::PixelRect(const RECT& units) const {
    // Dialog units become 96 DPI pixels (x times 6/4, y times 13/8), then the art scale applies.
    // Example: left 8 units gives 12 pixels, and 15 at scale 125.
    const int left = Scaled(MulDiv(units.left, kBaseUnitsAt96.cx, 4));
    const int top = Scaled(MulDiv(units.top, kBaseUnitsAt96.cy, 8));
    const int width = Scaled(MulDiv(units.right - units.left, kBaseUnitsAt96.cx, 4));
    const int height = Scaled(MulDiv(units.bottom - units.top, kBaseUnitsAt96.cy, 8));
    return RECT{left, top, left + width, top + height};
}

void MainLayout::Apply(HWND window, UINT dpi, const POINT* topLeft) {
    // The scale is set before the load check, so Scaled follows the DPI even when no template was
    // read.
    m_artScale = NearestArtScale(static_cast<int>(dpi));
    if (!m_loaded) return;
    m_font = CreateTemplateFont(m_template, dpi);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);

    // The template size gives the client area; the frame, with the menu when there is one, is
    // added around it for this DPI.
    RECT frame = PixelRect(RECT{0, 0, m_template.units.cx, m_template.units.cy});
    AdjustWindowRectForDpi(frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)),
                           GetMenu(window) != nullptr,
                           static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)), dpi);
    // Without `topLeft`, SWP_NOMOVE keeps the window where it is and the zero position is ignored.
    SetWindowPos(window, nullptr, topLeft ? topLeft->x : 0, topLeft ? topLeft->y : 0,
                 frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (topLeft ? 0 : SWP_NOMOVE));

    // The pictures set before stay alive until their statics hold the new ones.
    std::vector<UniqueBitmap> pictures;
    for (const TemplateControl& control : m_template.controls) {
        HWND child = GetDlgItem(window, control.id);
        // Template controls the window lacks are skipped.
        if (!child) continue;
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
        RECT rect = PixelRect(control.units);
        // Only bitmap statics with a picture get art; their rectangle then takes the bitmap's
        // size, not the template's.
        if (control.pictureId != 0 && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
            if (UniqueBitmap picture = ShowPicture(child, control.pictureId, rect))
                pictures.push_back(std::move(picture));
        SetWindowPos(child, nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The earlier bitmaps are released only here, after every static holds its new one.
    m_pictures = std::move(pictures);
    InvalidateRect(window, nullptr, TRUE);
}

UniqueBitmap MainLayout::ShowPicture(HWND picture, int pictureId, RECT& rect) const {
    UniqueBitmap bitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ScaledArtId(pictureId, m_artScale)),
                   IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)));
    BITMAP size{};
    // On a failed load or size query nothing is sent and `rect` keeps the template's size.
    if (!bitmap || !GetObjectA(bitmap.get(), sizeof(size), &size)) return {};
    SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.get()));
    rect.right = rect.left + size.bmWidth;
    rect.bottom = rect.top + size.bmHeight;
    return bitmap;
}
