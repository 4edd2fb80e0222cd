#include "gui_driver.h"

#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
constexpr DWORD kWaitMs = 10000;
constexpr DWORD kPollMs = 10;
constexpr UINT kMarkerMessage = WM_APP + 1;

std::atomic<LONG> g_markersSeen{0};

LRESULT CALLBACK MarkerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMarkerMessage) {
        g_markersSeen.fetch_add(1);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateMarkerWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = MarkerProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "GuiDriverMarker";
    RegisterClassA(&windowClass); // a second registration fails harmlessly
    return CreateWindowA("GuiDriverMarker", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// A visible top-level window with the caption, or any visible dialog window when
// the caption is empty.
struct FindRequest {
    std::string caption;
    int control;
    HWND found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM parameter) {
    auto* request = reinterpret_cast<FindRequest*>(parameter);
    bool matches = request->caption.empty() ? ClassName(window) == "#32770"
                                            : WindowText(window) == request->caption;
    if (IsWindowVisible(window) && matches &&
        (request->control == 0 || GetDlgItem(window, request->control))) {
        request->found = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

std::string WindowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

std::string ClassName(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

void GuiDriver::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    PostMessageA(window, message, wParam, lParam);
}

void GuiDriver::Flush() const {
    const LONG target = g_markersSeen.load() + 1;
    PostMessageA(marker, kMarkerMessage, 0, 0);
    for (DWORD waited = 0; g_markersSeen.load() < target && IsWindow(dialog) && waited < kWaitMs;
         waited += kPollMs)
        Sleep(kPollMs);
}

HWND GuiDriver::FindWindowNow(const std::string& caption, int control) const {
    FindRequest request{caption, control};
    EnumThreadWindows(threadId, MatchCaption, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

HWND GuiDriver::WaitForWindow(const std::string& caption, int control) const {
    for (DWORD waited = 0; waited < kWaitMs; waited += kPollMs) {
        if (HWND found = FindWindowNow(caption, control)) return found;
        Sleep(kPollMs);
    }
    return nullptr;
}

void GuiDriver::WaitUntilGone(HWND window) const {
    for (DWORD waited = 0; IsWindow(window) && waited < kWaitMs; waited += kPollMs) Sleep(kPollMs);
}

void GuiDriver::WaitUntilReady(HWND window) const {
    // The main window shows while its initialisation is still loading the list
    // (the gate it opens first makes it visible), so the first flush may go ahead
    // of the start-up work the initialisation posts; the second comes after it.
    Flush();
    Flush();
    for (DWORD waited = 0; IsWindow(window) && !IsWindowEnabled(window) && waited < kWaitMs;
         waited += kPollMs)
        Sleep(kPollMs);
}

void GuiDriver::Click(HWND dialog, int id) const {
    Post(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
         reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

INT_PTR RunWithDriver(Dialog& dialog, const std::function<void(GuiDriver&, HWND)>& script) {
    // The pointer stays where the last test left it, on a display all tests share.
    // Over a new window it would hover and track on its own and race the script,
    // so it waits in the screen's far corner, where no test window reaches.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    GuiDriver driver;
    driver.threadId = GetCurrentThreadId();
    driver.marker = CreateMarkerWindow();
    std::thread thread([&] {
        HWND window = driver.WaitForWindow("");
        driver.dialog = window;
        if (!window) {
            ADD_FAILURE() << "the dialog never became visible";
            return;
        }
        script(driver, window);
        // The script may have moved on to another window (the gate's main window).
        if (IsWindow(driver.dialog)) PostMessageA(driver.dialog, WM_CLOSE, 0, 0);
    });
    INT_PTR result = dialog.DoModal();
    thread.join();
    DestroyWindow(driver.marker);
    return result;
}

bool IsConfirmingNewPassword(HWND gate) {
    return WindowText(GetDlgItem(gate, IDC_PASSWORD_PROMPT)).find("again") != std::string::npos;
}

void PassGate(GuiDriver& driver, HWND gate, const std::string& password) {
    SetDlgItemTextA(gate, IDC_PASSWORD, password.c_str());
    driver.Click(gate, IDC_DIALOG_OK);
    driver.Flush();
    if (IsWindow(gate) && IsConfirmingNewPassword(gate)) {
        SetDlgItemTextA(gate, IDC_PASSWORD, password.c_str());
        driver.Click(gate, IDC_DIALOG_OK);
    }
}

INT_PTR RunMainWindow(Dialog& mainWindow, const std::function<void(GuiDriver&, HWND)>& script,
                      const std::string& password, const std::function<void(HWND gate)>& atGate) {
    return RunWithDriver(mainWindow, [&](GuiDriver& driver, HWND gate) {
        EXPECT_EQ(WindowText(gate), "Enter password");
        if (atGate) atGate(gate);
        PassGate(driver, gate, password);
        HWND window = driver.WaitForWindow("VARN Folder Dizud", IDC_ITEM_LIST);
        if (!window) {
            ADD_FAILURE() << "the main window did not open after the gate";
            return;
        }
        driver.dialog = window;
        driver.WaitUntilReady(window);
        script(driver, window);
    });
}

std::string TakeMessage(GuiDriver& driver) {
    HWND box = driver.WaitForWindow("VARN Folder Dizud", IDC_MESSAGE_TEXT);
    if (!box) return "(no message)";
    std::string text = WindowText(GetDlgItem(box, IDC_MESSAGE_TEXT));
    driver.Click(box, IDC_DIALOG_OK);
    driver.WaitUntilGone(box);
    return text;
}
