/*
 * Drives the real program from outside. It starts the executable by command line, finds its
 * windows by enumerating top-level windows and filtering by class, caption and menu, and answers
 * the password gate and message dialogs by posting the messages a click would send. Every wait
 * polls every 20 ms for up to kProgramWaitMs. ProgramProcessTest terminates any instance left
 * running before and after each test and deletes the catalogue key at the end.
 */
#include "program_process.h"

#include "gui_driver.h"
#include "resources/resource_ids.h"
#include "test_support.h"

#include <commctrl.h>

#include <algorithm>

namespace {
std::string ProgramPath() {
    // The build's path is put on drive Z: with forward slashes turned into backslashes, so /x/y
    // becomes Z:\x\y.
    std::string path = "Z:" VARN_PROGRAM_PATH;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
} // namespace

Process Start(const std::string& arguments) {
    // The path is quoted so spaces in it stay one argument; a space and the arguments follow only
    // when arguments are given.
    std::string commandLine =
        "\"" + ProgramPath() + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    Process process;
    // CreateProcessA may write to its command line, hence the mutable string; on failure the
    // returned Process keeps a null handle and id 0.
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &info)) {
        // Only the process handle is needed, so the thread handle is closed at once.
        CloseHandle(info.hThread);
        process = {info.hProcess, info.dwProcessId};
    }
    return process;
}

// True only if the process ended within the wait; a timeout or failed wait gives false.
bool Ends(HANDLE process) { return WaitForSingleObject(process, kProgramWaitMs) == WAIT_OBJECT_0; }

bool EndsProcessId(DWORD id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    // A process that can no longer be opened is taken as already ended.
    if (!process) return true;
    bool ended = Ends(process);
    CloseHandle(process);
    return ended;
}

namespace {
struct WindowQuery {
    bool wantMainWindow; // the main window (has a menu) or a message box (has none)
    std::vector<HWND> found;
};

BOOL CALLBACK CollectProgramWindows(HWND window, LPARAM parameter) {
    auto* query = reinterpret_cast<WindowQuery*>(parameter);
    // Returning TRUE in every case keeps the enumeration going so that all matching windows are
    // collected.
    if (IsWindowVisible(window) && ClassName(window) == "#32770" &&
        WindowText(window) == "VARN Folder Dizud" &&
        (GetMenu(window) != nullptr) == query->wantMainWindow)
        query->found.push_back(window);
    return TRUE;
}
} // namespace

std::vector<HWND> ProgramWindows(bool mainWindows) {
    WindowQuery query{mainWindows, {}};
    EnumWindows(CollectProgramWindows, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND WaitForProgramWindow(bool mainWindow) {
    for (DWORD waited = 0; waited < kProgramWaitMs; waited += 20) {
        std::vector<HWND> windows = ProgramWindows(mainWindow);
        if (!windows.empty()) return windows.front();
        Sleep(20);
    }
    return nullptr;
}

DWORD ProcessOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    return id;
}

namespace {
BOOL CALLBACK FindGate(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && WindowText(window) == "Enter password") {
        *reinterpret_cast<HWND*>(found) = window;
        // Returning FALSE stops the enumeration at the first visible gate.
        return FALSE;
    }
    return TRUE;
}
} // namespace

HWND WaitForGate() {
    for (DWORD waited = 0; waited < kProgramWaitMs; waited += 20) {
        HWND gate = nullptr;
        EnumWindows(FindGate, reinterpret_cast<LPARAM>(&gate));
        if (gate) return gate;
        Sleep(20);
    }
    return nullptr;
}

void TypePassword(HWND gate, const std::string& password) {
    SetDlgItemTextA(gate, IDC_PASSWORD, password.c_str());
    PostMessageA(gate, WM_COMMAND, MAKEWPARAM(IDC_DIALOG_OK, BN_CLICKED), 0);
}

HWND OpenThroughGate(const std::string& password) {
    HWND gate = WaitForGate();
    if (!gate) return nullptr;
    TypePassword(gate, password);
    // After the first entry, either the gate asks to confirm a new password, answered once, or a
    // main window appears; the loop also ends when the gate closes. The main window is awaited in
    // all cases.
    for (DWORD waited = 0; IsWindow(gate) && waited < kProgramWaitMs; waited += 20) {
        if (IsConfirmingNewPassword(gate)) {
            TypePassword(gate, password);
            break;
        }
        if (!ProgramWindows(true).empty()) break;
        Sleep(20);
    }
    return WaitForProgramWindow(true);
}

std::string TakeProgramMessage() {
    HWND message = nullptr;
    for (DWORD waited = 0; !message && waited < kProgramWaitMs; waited += 20) {
        for (HWND box : ProgramWindows(false))
            if (GetDlgItem(box, IDC_MESSAGE_TEXT)) message = box;
        Sleep(20);
    }
    // A fixed text instead of an empty one, so a failed expectation shows that no dialog appeared.
    if (!message) return "(no message)";
    const std::string text = WindowText(GetDlgItem(message, IDC_MESSAGE_TEXT));
    PostMessageA(message, WM_COMMAND, MAKEWPARAM(IDC_DIALOG_OK, BN_CLICKED), 0);
    // Waits for the dialog to close, so a later search does not find it again.
    for (DWORD waited = 0; IsWindow(message) && waited < kProgramWaitMs; waited += 20) Sleep(20);
    return text;
}

DWORD ExitCodeOf(HANDLE process) {
    // Stays STILL_ACTIVE when the process did not end in time; the handle is closed in both cases.
    DWORD code = STILL_ACTIVE;
    if (Ends(process)) GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
}

void CloseInstance(HWND mainWindow) {
    DWORD id = ProcessOf(mainWindow);
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    // The expectation is checked here, so a process that does not end fails the calling test.
    EXPECT_TRUE(EndsProcessId(id));
}

namespace {
BOOL CALLBACK EndProgramProcess(HWND window, LPARAM) {
    const std::string caption = WindowText(window);
    if (caption == "VARN Folder Dizud" || caption == "Enter password") {
        // Ends with exit code 1 and waits for it, so the next test starts with no instance;
        // enumeration goes on to catch every instance.
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, ProcessOf(window));
        if (process) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, kProgramWaitMs);
            CloseHandle(process);
        }
    }
    return TRUE;
}
} // namespace

int ProgramRowCount(HWND mainWindow) {
    return static_cast<int>(
        SendMessageA(GetDlgItem(mainWindow, IDC_ITEM_LIST), LVM_GETITEMCOUNT, 0, 0));
}

void ProgramProcessTest::SetUp() { EnumWindows(EndProgramProcess, 0); }

void ProgramProcessTest::TearDown() {
    EnumWindows(EndProgramProcess, 0);
    DeleteCatalogueKey();
}
