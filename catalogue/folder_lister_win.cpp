#include "catalogue/folder_lister_win.h"

#include "catalogue/item_disk_win.h"
#include "framework/code_page.h"
#include "framework/unique_handle.h"

#include <windows.h>

namespace {
static_assert(kAttributeReparsePoint == FILE_ATTRIBUTE_REPARSE_POINT);

class SystemLister : public FolderLister {
public:
    bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) override {
        entries.clear();
        std::wstring pattern = WithoutLengthLimit(folder);
        if (pattern.back() != L'\\') pattern += L'\\';
        pattern += L'*';
        WIN32_FIND_DATAW found;
        // The basic information leaves out the short names, which nothing here needs.
        UniqueFindHandle search(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                                 FindExSearchNameMatch, nullptr,
                                                 FIND_FIRST_EX_LARGE_FETCH));
        // An empty drive root has not even "." and "..".
        if (!search) return GetLastError() == ERROR_FILE_NOT_FOUND;
        do {
            const std::wstring name = found.cFileName;
            std::string narrow;
            if (name == L"." || name == L"..") continue;
            // A name the process code page cannot carry exactly cannot be named
            // through the program's paths (they would reach a neighbour): left out.
            if (!NarrowExactly(name, narrow)) continue;
            entries.push_back({narrow, found.dwFileAttributes});
        } while (FindNextFileW(search.get(), &found));
        if (GetLastError() == ERROR_NO_MORE_FILES) return true;
        entries.clear();
        return false;
    }
};
} // namespace

FolderLister& SystemFolderLister() {
    static SystemLister lister;
    return lister;
}
