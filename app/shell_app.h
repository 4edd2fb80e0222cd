// The application object: the single-instance rule, the elevated relaunch and
// the run of the main window, or of the uninstaller's or the add switch.
#pragma once

#include "app/paths_to_add.h"

#include <windows.h>

#include <string>
#include <vector>

extern std::string g_programFolder;       // folder of the program file, no trailing backslash
extern std::string g_commandLineArgument; // first plain command-line argument, or empty

class ShellApp {
public:
    // Runs the program; always FALSE, so the process ends when it returns.
    BOOL InitInstance();
    // The process's exit code: 0, or what the /uninstall or /add switch ended with.
    int ExitCode() const { return m_exitCode; }

    // Creates or opens the named mutex, kept open until the process ends; true
    // when another instance holds it (or the mutex cannot be had at all).
    // `launcherGraceMs` lets an elevated copy wait for the launcher that started
    // it, which holds the mutex until its process ends moments later.
    bool IsAlreadyRunning(const std::string& mutexName, DWORD launcherGraceMs = 0);

private:
    // "/add PATH...": hands the paths to the copy already open, or opens the
    // window behind its gate and adds them as a drop is added.
    AddOutcome RunAddSwitch(const std::vector<std::wstring>& names);

    int m_exitCode = 0;
};

// Asks the shell to start the program elevated ("runas") with the argument
// "runasadmin". Returns ShellExecuteExA's result.
BOOL RelaunchElevated(const char* programPath, const char* workingFolder);
