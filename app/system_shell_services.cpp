/*
 * The UTF-16 shell dialogs answer ShellServices. Each chosen name goes through Take, which reports
 * whether the code page carries it exactly. A single function-local instance is handed out by
 * reference.
 */
#include "app/shell_services.h"

#include "framework/code_page.h"
#include "framework/main_window.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

namespace {
// Long enough for the longest path a record holds, in any script.
constexpr DWORD kPathRoom = 1024;

// "Name|pattern||" becomes the dialogs' double-zero-terminated list.
std::wstring DialogFilter(const char* filter) {
    // The filter is widened first, so the bars are replaced in the UTF-16 text the dialogs read.
    std::wstring filters = Widen(filter);
    for (wchar_t& c : filters)
        if (c == L'|') c = L'\0';
    return filters;
}

// The dialogs speak UTF-16; the program takes a name only when its code page
// carries it exactly, never a best-fit neighbour.
Picked Take(const wchar_t* chosen, std::string& path) {
    if (NarrowExactly(chosen, path)) return Picked::Path;
    // Narrow's substitutes make the path fit only for display, which is why UnusableName is
    // returned.
    path = Narrow(chosen);
    return Picked::UnusableName;
}

// The returned structure points into `filters` and `file`, so both must outlive the dialog call;
// every caller keeps them as locals.
OPENFILENAMEW FileDialog(const std::wstring& filters, wchar_t* file, DWORD size) {
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = MainWindowHandle();
    dialog.lpstrFilter = filters.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = size;
    dialog.Flags = OFN_HIDEREADONLY | OFN_EXPLORER;
    return dialog;
}

class SystemShell : public ShellServices {
public:
    Picked BrowseForFolder(HWND owner, std::string& path) override {
        wchar_t displayName[MAX_PATH] = {};
        BROWSEINFOW browse{};
        browse.hwndOwner = owner;
        browse.pszDisplayName = displayName;
        browse.lpszTitle = L"";
        browse.ulFlags = BIF_RETURNONLYFSDIRS;
        browse.lParam = reinterpret_cast<LPARAM>(owner);
        PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
        if (!chosen) return Picked::Nothing;
        // The buffer is kPathRoom units instead of MAX_PATH, so long paths are not cut off.
        std::vector<wchar_t> folder(kPathRoom);
        const bool havePath =
            SHGetPathFromIDListEx(chosen, folder.data(), kPathRoom, GPFIDL_DEFAULT) != FALSE;
        CoTaskMemFree(chosen);
        // A virtual folder without a file-system path gives Nothing, not a name.
        return havePath ? Take(folder.data(), path) : Picked::Nothing;
    }

    Picked ChooseFileToOpen(const char* filter, std::string& path) override {
        const std::wstring filters = DialogFilter(filter);
        std::vector<wchar_t> file(kPathRoom);
        OPENFILENAMEW open = FileDialog(filters, file.data(), kPathRoom);
        // The open dialog adds these flags to the shared ones, so it accepts only an existing
        // file.
        open.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
        if (!GetOpenFileNameW(&open)) return Picked::Nothing;
        return Take(file.data(), path);
    }

    Picked ChooseFileToSave(const char* filter, const std::string& suggestedName, std::string& path,
                            std::string& name) override {
        const std::wstring filters = DialogFilter(filter);
        std::vector<wchar_t> file(kPathRoom);
        // The suggestion is cut to kPathRoom - 1 units, so the zero-filled buffer always keeps its
        // closing zero.
        const std::wstring suggested = Widen(suggestedName).substr(0, kPathRoom - 1);
        std::copy(suggested.begin(), suggested.end(), file.begin());
        OPENFILENAMEW save = FileDialog(filters, file.data(), kPathRoom);
        if (!GetSaveFileNameW(&save)) return Picked::Nothing;
        const Picked picked = Take(file.data(), path);
        // nFileOffset indexes the name inside the full path: "C:\b\x.vnbk" has offset 5, giving
        // "x.vnbk". The name is narrowed even when the path is unusable.
        name = Narrow(file.data() + save.nFileOffset);
        return picked;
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
