#include "app/shell_services.h"

#include "framework/main_window.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {
// "Name|pattern||" becomes the dialogs' double-zero-terminated list.
std::string DialogFilter(const char* filter) {
    std::string filters = filter;
    for (char& c : filters)
        if (c == '|') c = '\0';
    return filters;
}

OPENFILENAMEA FileDialog(const std::string& filters, char* file, DWORD size) {
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = MainWindowHandle();
    dialog.lpstrFilter = filters.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = size;
    return dialog;
}

class SystemShell : public ShellServices {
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
        if (!chosen) return false;
        char folder[MAX_PATH] = {};
        bool havePath = SHGetPathFromIDListA(chosen, folder) != FALSE;
        CoTaskMemFree(chosen);
        if (havePath) path = folder;
        return havePath;
    }

    bool ChooseFileToOpen(const char* filter, std::string& path) override {
        const std::string filters = DialogFilter(filter);
        char file[MAX_PATH] = {};
        OPENFILENAMEA open = FileDialog(filters, file, sizeof(file));
        open.Flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
        if (!GetOpenFileNameA(&open)) return false;
        path = file;
        return true;
    }

    bool ChooseFileToSave(const char* filter, std::string& path, std::string& name) override {
        const std::string filters = DialogFilter(filter);
        char file[MAX_PATH] = {};
        OPENFILENAMEA save = FileDialog(filters, file, sizeof(file));
        save.Flags = OFN_HIDEREADONLY | OFN_EXPLORER;
        if (!GetSaveFileNameA(&save)) return false;
        path = file;
        name = file + save.nFileOffset;
        return true;
    }

    void OpenWebPage(const char* address) override {
        ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW);
    }
};
} // namespace

ShellServices& SystemShellServices() {
    static SystemShell shell;
    return shell;
}
