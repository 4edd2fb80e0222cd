#include "catalogue/path_attributes.h"

#include "catalogue/path_identity.h"

#include <windows.h>

#include <shlobj.h>

namespace {
bool ReportedNotFound() {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
} // namespace

bool SetHiddenAttributes(const std::string& path) {
    return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) != FALSE;
}

void NotifyItemGone(const std::string& path) {
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHA | SHCNF_FLUSH, path.c_str(), nullptr);
}

bool HidePath(const std::string& path) {
    bool hidden = SetHiddenAttributes(path);
    NotifyItemGone(path);
    return hidden;
}

bool ShowPath(const std::string& path) {
    return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ItemIsGone(const std::string& path) {
    if (PathExists(path) || !ReportedNotFound()) return false;
    for (std::string folder = ParentPath(path); !folder.empty(); folder = ParentPath(folder)) {
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!ReportedNotFound()) return false;
    }
    return false; // not even the root answers: the drive or share is away
}
