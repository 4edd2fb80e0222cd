// Drives a modal dialog from a helper thread, as a user would: the dialog runs
// its own loop on the test's thread while the script posts input and reads
// the windows back.
#pragma once

#include "framework/dialog.h"

#include <windows.h>

#include <functional>
#include <string>

class GuiDriver {
public:
    // Posts to a window of the dialog's thread; the message goes through the
    // dialog's loop like real input.
    void Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Returns once everything posted so far has been taken from the queue and
    // dispatched, or the dialog is gone.
    void Flush() const;
    // A visible top-level window of the dialog's thread with this caption (any
    // dialog window when empty) and, if `control` is not 0, a child with that id;
    // null after a few seconds.
    HWND WaitForWindow(const std::string& caption, int control = 0) const;
    // The same without waiting: null when there is no such window now.
    HWND FindWindowNow(const std::string& caption, int control = 0) const;
    // Waits until the main window has ended the work it does on its own at the
    // start (bringing the disk to the stored states) and takes input.
    void WaitUntilReady(HWND window) const;
    // Waits until `window` is destroyed.
    void WaitUntilGone(HWND window) const;
    // Posts a click of button `id` of `dialog`.
    void Click(HWND dialog, int id) const;

    DWORD threadId = 0;
    HWND marker = nullptr;
    HWND dialog = nullptr;
};

// Runs `dialog` modally while `script` runs on a driver thread with the dialog's
// window, the pointer parked away from it. The driver's dialog (the script may
// point it at a later window) is closed if the script left it open. Returns
// DoModal's result.
INT_PTR RunWithDriver(Dialog& dialog, const std::function<void(GuiDriver&, HWND)>& script);

// Runs the main window: shows its password gate to `atGate` when given, answers
// the gate with `password` (on a first run it is typed twice and becomes the
// password), then runs `script` on the main window and closes it if the script
// did not.
INT_PTR RunMainWindow(Dialog& mainWindow, const std::function<void(GuiDriver&, HWND)>& script,
                      const std::string& password = "test",
                      const std::function<void(HWND gate)>& atGate = nullptr);

// The gate asks for a new password a second time (the first start).
bool IsConfirmingNewPassword(HWND gate);
// Types `password` into the gate and clicks OK, and again when it asks to confirm.
void PassGate(GuiDriver& driver, HWND gate, const std::string& password);

// Closes the program's message dialog, which must open, and returns its text.
std::string TakeMessage(GuiDriver& driver);

std::string WindowText(HWND window);
std::string ClassName(HWND window);
