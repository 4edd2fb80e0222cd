// The main window laid out for a display: the window and every control where
// the dialog template puts them at 96 DPI, scaled by the art scale nearest the
// display's (skin/art_scale.h), the static pictures drawn for that scale and
// the template's font at the display's DPI. Scaling the 96 DPI layout, rather
// than mapping dialog units with the font at each DPI, keeps the controls
// where the art expects them: the font does not grow exactly with the DPI
// ("MS Sans Serif" is a bitmap font whose sizes differ from one DPI to another).
#pragma once

#include "framework/dialog_template.h"
#include "framework/unique_handle.h"

#include <windows.h>

#include <vector>

class MainLayout {
public:
    // Reads the window's template; false when it cannot be read (then Apply
    // leaves the dialog manager's layout).
    bool Load(UINT templateId);
    // Lays `window` out for `dpi`: sized to the scaled template, kept in place,
    // or moved to `topLeft` (screen coordinates) when given. Skinned buttons
    // are placed here and sized by their own art (SkinButton::LoadSkin).
    void Apply(HWND window, UINT dpi, const POINT* topLeft);

    int ArtScale() const { return m_artScale; }
    // A length of the window at 96 DPI, in pixels, at the current scale.
    int Scaled(int length) const { return MulDiv(length, m_artScale, 100); }

private:
    RECT PixelRect(const RECT& units) const;
    // Shows picture `pictureId` at the current scale in static `picture`, whose
    // `rect` takes its size; null (nothing changed) when it does not load.
    UniqueBitmap ShowPicture(HWND picture, int pictureId, RECT& rect) const;

    DialogTemplate m_template;
    bool m_loaded = false;
    int m_artScale = 100;
    UniqueFont m_font;
    std::vector<UniqueBitmap> m_pictures;
};
