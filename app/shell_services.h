// What the program asks of the shell that a test cannot answer or must not start:
// the folder browser, the file dialogs and the web browser. Tests substitute it.
#pragma once

#include <windows.h>

#include <string>

// What a picker gave.
enum class Picked {
    Nothing,      // cancelled, or the choice has no path
    Path,         // the path, in the process code page
    UnusableName, // a name the process code page cannot carry exactly: the path
                  // holds it with substitutes, to be shown, never to be used
};

class ShellServices {
public:
    virtual ~ShellServices() = default;
    // The shell's folder browser.
    virtual Picked BrowseForFolder(HWND owner, std::string& path) = 0;
    // The open-file dialog with a filter in the "Name|pattern||" form, for an
    // existing file only.
    virtual Picked ChooseFileToOpen(const char* filter, std::string& path) = 0;
    // The save dialog, without an overwrite prompt, offering `suggestedName`;
    // `name` receives the file name without its folder.
    virtual Picked ChooseFileToSave(const char* filter, const std::string& suggestedName,
                                    std::string& path, std::string& name) = 0;
    // Opens a web address in the user's browser; the result is not reported.
    virtual void OpenWebPage(const char* address) = 0;
};

// The real shell.
ShellServices& SystemShellServices();
