// The application object: the single-instance rule, the elevated relaunch and
// the run of the main window.
#pragma once

#include <windows.h>

#include <string>

extern std::string g_programFolder;       // folder of the program file, no trailing backslash
extern std::string g_commandLineArgument; // first plain command-line argument, or empty

class ShellApp {
public:
    // Runs the program; always FALSE, so the process ends when it returns.
    BOOL InitInstance();

    // Creates or opens the named mutex, kept open until the process ends; true
    // when another instance holds it (or the mutex cannot be had at all).
    // `launcherGraceMs` lets an elevated copy wait for the launcher that started
    // it, which holds the mutex until its process ends moments later.
    bool IsAlreadyRunning(const std::string& mutexName, DWORD launcherGraceMs = 0);
};

// Asks the shell to start the program elevated ("runas") with the argument
// "runasadmin". Returns ShellExecuteExA's result.
BOOL RelaunchElevated(const char* programPath, const char* workingFolder);
