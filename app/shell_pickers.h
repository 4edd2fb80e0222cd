// The shell's interactive pickers, behind one small interface so that tests can
// answer them.
#pragma once

#include <windows.h>

#include <string>

class ShellPickers {
public:
    virtual ~ShellPickers() = default;
    // The shell's folder browser; false when cancelled or the choice has no path.
    virtual bool BrowseForFolder(HWND owner, std::string& path) = 0;
    // The open-file dialog with a filter in the "Name|pattern||" form; false
    // unless it ends with OK.
    virtual bool ChooseFileToOpen(const char* filter, std::string& path) = 0;
};

// The real shell dialogs.
ShellPickers& SystemShellPickers();
