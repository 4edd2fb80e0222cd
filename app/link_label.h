// A static text control that looks and acts like a web link: underlined, blue
// until it is clicked and purple afterwards (in its own window only), a pointing
// hand over it, and a click opens the product web page. A window with a label
// forwards its colour and cursor requests and the label's click here.
#pragma once

#include "app/shell_services.h"
#include "framework/unique_handle.h"

class LinkLabel {
public:
    explicit LinkLabel(int controlId) : m_controlId(controlId) {}

    // At the window's initialisation: the label gets an underlined copy of the
    // font it has from the window (a static control selects its own font after
    // the colour request, so the font must be its own), the hand cursor at the
    // size for `dpi`, not yet visited.
    void Init(HWND window, UINT dpi);
    // The window moved to a display of `dpi` and gave the label its font for
    // it: the label follows, and stays visited if it was.
    void Rescale(HWND window, UINT dpi);
    // The label's colour request: the link colour into `dc`. Other controls are
    // left alone.
    void OnCtlColor(HWND window, HDC dc, HWND control);
    // True (cursor set) when the mouse is over the label.
    bool OnSetCursor(HWND window) const;
    // The label was clicked: visited colour from now on, and the page opens.
    void OnClick(HWND window, ShellServices& shell);

    int ControlId() const { return m_controlId; }

private:
    int m_controlId;
    // Kept while the window lives.
    UniqueFont m_linkFont;
    UniqueIcon m_hLinkCursor;
    int m_linkVisited = 0;
};
