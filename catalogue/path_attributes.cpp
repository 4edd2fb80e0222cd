#include "catalogue/path_attributes.h"

#include <windows.h>

#include <shlobj.h>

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
