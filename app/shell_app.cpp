#include "app/shell_app.h"

#include "app/command_line.h"
#include "app/main_dialog.h"
#include "app/path_handover.h"
#include "app/release_all.h"
#include "framework/code_page.h"
#include "framework/main_window.h"
#include "framework/message_box.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>
#include <vector>

std::string g_programFolder;
std::string g_commandLineArgument;

namespace {
constexpr char kMutexName[] = "VARN Folder Dizud.exe";
constexpr char kAnotherInstance[] = "Anoter Instance Already Running";
constexpr char kNoPathToAdd[] = "Give the full paths of the folders and files to hide after /add.";
constexpr DWORD kPathBufferSize = 1024;
constexpr DWORD kVersionRecordSize = 148;
// How long an elevated copy waits for its launcher to end and free the mutex.
constexpr DWORD kLauncherGraceMs = 3000;
constexpr DWORD kMutexPollMs = 25;

// The arguments after the program's name, as UTF-16: a path that the code page
// cannot carry is told, not taken for another.
std::vector<std::wstring> CommandLineArguments() {
    std::vector<std::wstring> arguments = SplitCommandLine(GetCommandLineW());
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return arguments;
}

void RunAsMainWindow(MainDialog& mainWindow) {
    SetMainWindow(&mainWindow);
    mainWindow.DoModal();
    SetMainWindow(nullptr);
}

std::string ProgramPath() {
    char path[kPathBufferSize] = {};
    GetModuleFileNameA(GetModuleHandleA(nullptr), path, kPathBufferSize - 1);
    return path;
}
} // namespace

BOOL ShellApp::InitInstance() {
    const std::vector<std::wstring> wideArguments = CommandLineArguments();
    std::vector<std::string> arguments;
    for (const std::wstring& argument : wideArguments) arguments.push_back(Narrow(argument));
    const std::size_t addSwitch = SwitchPosition(arguments, "add");
    if (addSwitch < arguments.size()) {
        std::vector<std::wstring> names;
        for (std::size_t i = addSwitch + 1; i < wideArguments.size(); ++i)
            if (!wideArguments[i].empty()) names.push_back(wideArguments[i]);
        m_exitCode = static_cast<int>(RunAddSwitch(names));
        return FALSE;
    }
    // The uninstaller runs elevated already and waits for this process's exit
    // code: no relaunch.
    const bool releasing = HasSwitch(arguments, "uninstall");
    // Only a copy started with a plain argument (the relaunch passes one) waits
    // for the mutex to be freed; a user's second start is refused at once.
    const bool mayBeRelaunchedCopy = !FirstPlainArgument(arguments).empty();
    if (IsAlreadyRunning(kMutexName, mayBeRelaunchedCopy ? kLauncherGraceMs : 0)) {
        AppMessageBox(kAnotherInstance, MB_OK);
        if (releasing) m_exitCode = static_cast<int>(ReleaseOutcome::Stopped);
        return FALSE;
    }

    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = kVersionRecordSize;
    GetVersionExA(&version);
    if (version.dwMajorVersion > 5) {
        g_programFolder = FolderOfProgram(ProgramPath());
        g_commandLineArgument = FirstPlainArgument(arguments);
        if (!releasing && g_commandLineArgument.empty() &&
            RelaunchElevated(ProgramPath().c_str(), g_programFolder.c_str()) == 1)
            return FALSE;
    }

    InitCommonControls();
    if (releasing) {
        ProgramCatalogueStore store;
        m_exitCode = static_cast<int>(ReleaseAllItems(store.store));
        return FALSE;
    }
    MainDialog mainWindow;
    RunAsMainWindow(mainWindow);
    return FALSE;
}

// Runs in the process that was started, without the elevated relaunch, so that
// its exit code tells how the add went.
AddOutcome ShellApp::RunAddSwitch(const std::vector<std::wstring>& names) {
    if (names.empty()) {
        AppMessageBox(kNoPathToAdd, MB_OK);
        return AddOutcome::NoPath;
    }
    if (IsAlreadyRunning(kMutexName)) {
        if (HandOver(names)) return AddOutcome::Added;
        AppMessageBox(kAnotherInstance, MB_OK);
        return AddOutcome::Stopped;
    }
    InitCommonControls();
    MainDialog mainWindow;
    mainWindow.QueueAdd(PathsFromNames(names));
    RunAsMainWindow(mainWindow);
    return mainWindow.QueuedAddOutcome();
}

bool ShellApp::IsAlreadyRunning(const std::string& mutexName, DWORD launcherGraceMs) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, mutexName.c_str());
    DWORD error = GetLastError();
    const DWORD start = GetTickCount();
    while (error == ERROR_ALREADY_EXISTS && GetTickCount() - start < launcherGraceMs) {
        // Our own handle keeps the mutex alive: drop it before looking again.
        if (mutex) CloseHandle(mutex);
        Sleep(kMutexPollMs);
        mutex = CreateMutexA(nullptr, FALSE, mutexName.c_str());
        error = GetLastError();
    }
    // The handle stays open until the process ends: that is the instance marker.
    return error != 0;
}

BOOL RelaunchElevated(const char* programPath, const char* workingFolder) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = 0;
    info.hwnd = nullptr;
    info.lpVerb = "runas";
    info.lpFile = programPath;
    info.lpParameters = "runasadmin";
    info.lpDirectory = workingFolder;
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExA(&info);
}
