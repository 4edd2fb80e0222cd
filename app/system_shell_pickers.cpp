/*
 * The ANSI shell dialogs answer the picker interface. A single function-local instance is handed
 * out by reference.
 */
#include "app/shell_pickers.h"

#include "framework/main_window.h"

#include <commdlg.h>
#include <shlobj.h>

namespace {
class SystemPickers : public ShellPickers {
public:
    bool BrowseForFolder(HWND owner, std::string& path) override {
        char displayName[MAX_PATH] = {};
        BROWSEINFOA browse{};
        browse.hwndOwner = owner;
        browse.pszDisplayName = displayName;
        browse.lpszTitle = "";
        browse.ulFlags = BIF_RETURNONLYFSDIRS;
        browse.lParam = reinterpret_cast<LPARAM>(owner);
        PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&browse);
        // Cancelling the browser gives no item list, so there is nothing to free.
        if (!chosen) return false;
        char folder[MAX_PATH] = {};
        // A chosen item without a file-system path, such as a virtual folder, gives false.
        bool havePath = SHGetPathFromIDListA(chosen, folder) != FALSE;
        // The item list is freed whether or not a path came from it.
        CoTaskMemFree(chosen);
        if (havePath) path = folder;
        return havePath;
    }

    bool ChooseFileToOpen(const char* filter, std::string& path) override {
        // "Name|pattern||" becomes the dialog's double-zero-terminated list.
        std::string filters = filter;
        // Each '|' becomes a zero, so the trailing "||" ends the list with two zeros.
        for (char& c : filters)
            if (c == '|') c = '\0';
        char file[MAX_PATH] = {};
        OPENFILENAMEA open{};
        open.lStructSize = sizeof(open);
        open.hwndOwner = MainWindowHandle();
        open.lpstrFilter = filters.c_str();
        open.lpstrFile = file;
        open.nMaxFile = sizeof(file);
        open.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
        if (!GetOpenFileNameA(&open)) return false;
        path = file;
        return true;
    }
};
} // namespace

ShellPickers& SystemShellPickers() {
    static SystemPickers pickers;
    return pickers;
}
