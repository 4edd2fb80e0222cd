// The program itself started as a user, Explorer or the uninstaller starts it,
// watched from outside: its processes, its windows and the texts they show.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

// How long the program gets for each step.
constexpr DWORD kProgramWaitMs = 15000;

struct Process {
    HANDLE handle = nullptr;
    DWORD id = 0;
};

// Starts the program with `arguments` (as written on a command line).
Process Start(const std::string& arguments);
bool Ends(HANDLE process);
bool EndsProcessId(DWORD id);
// The exit code once the process ended (STILL_ACTIVE if it did not); closes
// the handle.
DWORD ExitCodeOf(HANDLE process);
DWORD ProcessOf(HWND window);

// Visible windows captioned "VARN Folder Dizud": main windows (with a menu) or
// message boxes and dialogs (without).
std::vector<HWND> ProgramWindows(bool mainWindows);
HWND WaitForProgramWindow(bool mainWindow);
HWND WaitForGate();
void TypePassword(HWND gate, const std::string& password);
// Answers the password gate of a starting instance (twice when it asks for a new
// password) and returns its main window.
HWND OpenThroughGate(const std::string& password = "test");
// Closes the program's message dialog, which must open, and returns its text.
std::string TakeProgramMessage();
// Closes the main window of a running instance and waits for its process to end.
void CloseInstance(HWND mainWindow);
// Rows in the list of a main window in another process.
int ProgramRowCount(HWND mainWindow);

// Every test starts and ends with no instance of the program running, whatever
// a failing test left behind.
class ProgramProcessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
