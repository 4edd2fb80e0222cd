// An owner-drawn push button painted entirely from a strip of three faces
// (normal, pressed, hover) with white as the transparent colour, and carrying a
// tooltip of its own. The control's caption is never drawn: it is the name a
// screen reader says. A dotted mark inside the face shows the keyboard focus.
#pragma once

#include "framework/control.h"
#include "framework/unique_handle.h"

class SkinButton : public Control {
public:
    SkinButton() = default;
    ~SkinButton() override;

    // Loads bitmap `bitmapId` from the program's resources and sizes the button to
    // one face (width / 3 by height) without moving it, at the top of its
    // siblings. False when there is no such bitmap: the faces are then 0 by 0 and
    // nothing is drawn.
    BOOL LoadSkin(UINT bitmapId);
    // Gives tool 1 of the button's tooltip this text (replacing an earlier one)
    // and (de)activates the tooltip. A null text does nothing.
    void SetToolTipText(const char* text, BOOL activate);

    bool PreTranslateMessage(MSG* message) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void EnsureToolTip();
    void OnMouseMove();
    LRESULT OnMouseHover();
    LRESULT OnMouseLeave();

    BOOL m_hover = FALSE;
    int m_faceWidth = 0;
    int m_faceHeight = 0;
    UniqueBitmap m_skin;
    BOOL m_tracking = FALSE;
    UniqueWindow m_toolTip;
};
