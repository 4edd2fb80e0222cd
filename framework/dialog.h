// A dialog built from a template and run modally by its own message loop, so that
// every message passes the pre-translate chain (bound controls, then the dialog's
// Escape filter and keyboard handling) before it is dispatched.
#pragma once

#include <windows.h>
#include <shellapi.h>

class Control;

class Dialog {
public:
    // `owner` null means the application's main window (see main_window.h).
    explicit Dialog(UINT templateId, HWND owner = nullptr);
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog();

    // Creates the window, disables the owner, runs the loop until EndDialog and
    // destroys the window. Returns the EndDialog result, or -1 if the window
    // could not be created.
    INT_PTR DoModal();
    void EndDialog(INT_PTR result);
    HWND Handle() const { return m_hwnd; }

    // Creates the window modeless and shows it; false when it could not be made.
    // The caller's loop hands its messages to PreTranslateChain.
    bool CreateModeless();
    // Offers a message to the bound controls from the target up to the dialog,
    // then to the dialog: true when one of them took it.
    bool PreTranslateChain(MSG* message);

    // The filter every dialog of the program shares: a message whose wParam is 27
    // (Escape) skips the dialog keyboard handling, so Escape never cancels.
    virtual bool PreTranslateMessage(MSG* message);

protected:
    // Binds the controls (BindControl); called first by OnInitDialog.
    virtual void DoDataExchange();
    void BindControl(int id, Control& control);

    virtual BOOL OnInitDialog();
    // True when the command was handled; unhandled OK and Cancel clicks go to
    // OnOK and OnCancel.
    virtual bool OnCommand(WORD code, WORD id, HWND control);
    virtual bool OnNotify(NMHDR* header, LRESULT& result);
    virtual void OnOK();
    virtual void OnCancel();
    // Default: OnCancel.
    virtual void OnClose();
    // Command update of a menu item: false when the command has no update entry
    // (the item keeps its state), otherwise `enabled` says whether to enable it.
    virtual bool QueryCommandEnabled(UINT id, bool& enabled);
    // Brush for WM_CTLCOLOR*: `control` is the dialog itself for its own
    // background. Null asks for the default colours.
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind);
    virtual bool OnPaint();
    virtual bool OnSysCommand(UINT id, LPARAM lParam);
    // A context menu asked for over `window` (the dialog or a control) at the
    // screen point (x, y), or (-1, -1) from the keyboard; true when shown.
    virtual bool OnContextMenu(HWND window, int x, int y);
    virtual HICON OnQueryDragIcon();
    virtual bool OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage);
    // WM_TIMER of a timer the dialog set on its window; true when handled.
    virtual bool OnTimer(UINT_PTR id);
    // A message of the program's own (WM_APP and above); true when handled.
    virtual bool OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Files dropped on a window that accepts them; the handler ends the drop with
    // DragFinish.
    virtual void OnDropFiles(HDROP drop);
    // Data another program sent (WM_COPYDATA); true when it was taken.
    virtual bool OnCopyData(HWND sender, const COPYDATASTRUCT& data);
    // The dialog was enabled again, as when a modal box it owned closed.
    virtual void OnEnable(bool enabled);
    // The window moved to a display of `dpi`; `suggested` is the window
    // rectangle Windows proposes there. True when handled.
    virtual bool OnDpiChanged(UINT dpi, const RECT& suggested);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleCommand(WORD code, WORD id, HWND control);
    void UpdateMenuCommands(HMENU dropDown);
    void SetMessageResult(LRESULT result);

    UINT m_templateId;
    HWND m_owner;
    HWND m_hwnd = nullptr;
    bool m_ending = false;
    INT_PTR m_result = -1;
};
