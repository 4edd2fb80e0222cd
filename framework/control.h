// A child control bound to an object by subclassing its window procedure. The
// object then sees the control's messages (WindowProc), takes part in the
// dialog's pre-translate chain and receives the WM_DRAWITEM that the dialog
// reflects to owner-drawn controls.
#pragma once

#include <windows.h>

#include <commctrl.h>

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // Subclasses control `id` of `dialog`; false when there is no such control.
    bool Attach(HWND dialog, int id);
    HWND Handle() const { return m_hwnd; }

    // The bound object of a window, or null.
    static Control* FromHandle(HWND window);

    // Called for messages aimed at the control (or its children) before the
    // dialog sees them; true swallows the message.
    virtual bool PreTranslateMessage(MSG* message);
    virtual void DrawItem(const DRAWITEMSTRUCT& item);
    // A notification the control sent its parent, handed back to it; true when
    // handled, with the notification's result.
    virtual bool OnReflectedNotify(NMHDR* header, LRESULT& result);
    // Hands a WM_NOTIFY to the bound control that sent it; false when there is
    // none or it did not handle it. Parents call this before their own handling.
    static bool ReflectNotify(NMHDR* header, LRESULT& result);
    // The window procedure of a plain parent window (not a dialog) of bound
    // controls: notifications go back to them, everything else to the default.
    static LRESULT CALLBACK ReflectingParentProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam);

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Detach();
    static LRESULT CALLBACK BoundProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_hwnd = nullptr;
    WNDPROC m_previousProc = nullptr;
};
