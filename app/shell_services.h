// What the program asks of the shell that a test cannot answer or must not start:
// the folder browser, the file dialogs and the web browser. Tests substitute it.
#pragma once

#include <windows.h>

#include <string>

class ShellServices {
public:
    virtual ~ShellServices() = default;
    // The shell's folder browser; false when cancelled or the choice has no path.
    virtual bool BrowseForFolder(HWND owner, std::string& path) = 0;
    // The open-file dialog with a filter in the "Name|pattern||" form, for an
    // existing file only; false unless it ends with OK.
    virtual bool ChooseFileToOpen(const char* filter, std::string& path) = 0;
    // The save dialog, without an overwrite prompt; `name` receives the file name
    // without its folder. False unless it ends with OK.
    virtual bool ChooseFileToSave(const char* filter, std::string& path, std::string& name) = 0;
    // Opens a web address in the user's browser; the result is not reported.
    virtual void OpenWebPage(const char* address) = 0;
};

// The real shell.
ShellServices& SystemShellServices();
