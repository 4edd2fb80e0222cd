// Looks at the programs that run in the Wine prefix, for the install test.
//
//   install_probe.exe close-window <caption> <seconds>
//       Waits for a visible top-level window with that caption, in any process,
//       asks it to close (WM_CLOSE) and waits for its process to end. Exit code
//       0: the window came and its process ended; 1: no such window came within
//       the seconds; 2: the window came but its process did not end.
//   install_probe.exe wait-window <caption> <seconds>
//       Exit code 0 when a visible top-level window with that caption comes
//       within the seconds, 1 when none does.
//   install_probe.exe page-text <caption> <seconds>
//       Waits for a window whose caption begins so (the setup adds the page's
//       own words), prints the text of its rich
//       edit control (the setup's licence page) in UTF-8 and ends the window's
//       process. Exit code 0, 1 without the window, 2 without the control.
//   install_probe.exe running <file name>
//       Exit code 0 when a process runs from a file of that name (say
//       "program.exe"), 1 when none does.
//
// Exit code 3: wrong arguments.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Search {
    const char* caption;
    bool prefixOnly; // the caption may go on after the text
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    char text[256];
    const size_t length = search->prefixOnly ? std::strlen(search->caption) : sizeof(text);
    if (IsWindowVisible(window) && GetWindowTextA(window, text, sizeof(text)) > 0 &&
        std::strncmp(text, search->caption, length) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindow(const char* caption, DWORD timeoutMs, bool prefixOnly = false) {
    const DWORD start = GetTickCount();
    for (;;) {
        Search search{caption, prefixOnly, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found || GetTickCount() - start >= timeoutMs) return search.found;
        Sleep(100);
    }
}

int CloseWindow(const char* caption, DWORD timeoutMs) {
    HWND window = WaitForWindow(caption, timeoutMs);
    if (!window) {
        std::printf("no visible window \"%s\"\n", caption);
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    std::printf("window \"%s\" of process %lu found, closing it\n", caption,
                static_cast<unsigned long>(processId));
    PostMessageA(window, WM_CLOSE, 0, 0);
    const bool ended = process && WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0;
    if (process) CloseHandle(process);
    if (!ended) {
        std::printf("process %lu did not end\n", static_cast<unsigned long>(processId));
        return 2;
    }
    return 0;
}

BOOL CALLBACK MatchRichEdit(HWND window, LPARAM param) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    if (_strnicmp(name, "RichEdit", 8) != 0) return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

int PageText(const char* caption, DWORD timeoutMs) {
    HWND window = WaitForWindow(caption, timeoutMs, true);
    if (!window) return 1;
    HWND edit = nullptr;
    EnumChildWindows(window, MatchRichEdit, reinterpret_cast<LPARAM>(&edit));
    int result = 2;
    if (edit) {
        // WM_GETTEXT itself: GetWindowText does not read a control of another process.
        DWORD_PTR length = 0;
        SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
        std::wstring text(length + 1, L'\0');
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                            SMTO_ABORTIFHUNG, 5000, &copied);
        text.resize(copied);
        std::string utf8(text.size() * 3, '\0');
        utf8.resize(static_cast<size_t>(
            WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0],
                                static_cast<int>(utf8.size()), nullptr, nullptr)));
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        result = 0;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId)) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, timeoutMs);
        CloseHandle(process);
    }
    return result;
}

int Running(const char* fileName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 3;
    bool found = false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (_stricmp(entry.szExeFile, fileName) == 0) {
            std::printf("process %lu runs %s\n", static_cast<unsigned long>(entry.th32ProcessID),
                        fileName);
            found = true;
        }
    }
    CloseHandle(snapshot);
    return found ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "close-window") == 0) {
        return CloseWindow(argv[2], static_cast<DWORD>(std::atoi(argv[3])) * 1000);
    }
    if (argc == 4 && std::strcmp(argv[1], "wait-window") == 0)
        return WaitForWindow(argv[2], static_cast<DWORD>(std::atoi(argv[3])) * 1000) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "page-text") == 0)
        return PageText(argv[2], static_cast<DWORD>(std::atoi(argv[3])) * 1000);
    if (argc == 3 && std::strcmp(argv[1], "running") == 0) return Running(argv[2]);
    std::fprintf(stderr, "usage: install_probe close-window <caption> <seconds>\n"
                         "       install_probe wait-window <caption> <seconds>\n"
                         "       install_probe page-text <caption> <seconds>\n"
                         "       install_probe running <file name>\n");
    return 3;
}
