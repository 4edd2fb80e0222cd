// Looks at the programs that run in the Wine prefix, for the install test.
//
//   install_probe.exe close-window <caption> <seconds>
//       Waits for a visible top-level window with that caption, in any process,
//       asks it to close (WM_CLOSE) and waits for its process to end. Exit code
//       0: the window came and its process ended; 1: no such window came within
//       the seconds; 2: the window came but its process did not end.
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

namespace {

struct Search {
    const char* caption;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    char text[256];
    if (IsWindowVisible(window) && GetWindowTextA(window, text, sizeof(text)) > 0 &&
        std::strcmp(text, search->caption) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindow(const char* caption, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        Search search{caption, nullptr};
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

int Running(const char* fileName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 3;
    bool found = false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (_stricmp(entry.szExeFile, fileName) == 0) {
            std::printf("process %lu runs %s\n", static_cast<unsigned long>(entry.th32ProcessID), fileName);
            found = true;
        }
    }
    CloseHandle(snapshot);
    return found ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "close-window") == 0) {
        return CloseWindow(argv[2], static_cast<DWORD>(std::atoi(argv[3])) * 1000);
    }
    if (argc == 3 && std::strcmp(argv[1], "running") == 0) return Running(argv[2]);
    std::fprintf(stderr, "usage: install_probe close-window <caption> <seconds>\n"
                         "       install_probe running <file name>\n");
    return 3;
}
