/*
 * Reaches the Windows file system and shell directly. Attribute reads decide whether an item
 * exists, whether it is a folder and whether it is hidden. ItemIsGone walks up through the parents
 * to tell a removed item from an unreachable one. Shell notices keep Explorer windows current,
 * sent at once for each item, or once per folder when FolderNotices is destroyed.
 */
#include "catalogue/path_attributes.h"

#include "catalogue/path_identity.h"

#include <windows.h>

#include <shlobj.h>

namespace {
constexpr DWORD kHiddenBits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
// The attributes SetFileAttributes takes; the others (directory, reparse point,
// compressed, ...) are the file system's to report.
constexpr DWORD kSettableBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// This reads the thread's last error, so it must run straight after the failing attribute call,
// before any other call can overwrite it.
bool ReportedNotFound() {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
} // namespace

DiskChange SetItemHidden(const std::string& path, bool hidden) {
    const DWORD current = GetFileAttributesA(path.c_str());
    if (current == INVALID_FILE_ATTRIBUTES) return DiskChange::Failed;
    if ((current & kHiddenBits) == (hidden ? kHiddenBits : 0)) return DiskChange::Unchanged;
    // Masking drops the bits SetFileAttributes does not take. For example, a folder with the
    // archive bit (0x30) keeps 0x20, then becomes 0x26 when hidden.
    DWORD wanted = current & kSettableBits;
    wanted = hidden ? wanted | kHiddenBits : wanted & ~kHiddenBits;
    // Zero is passed as FILE_ATTRIBUTE_NORMAL. Showing an item whose only bits were hidden and
    // system ends up here.
    if (!SetFileAttributesA(path.c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL))
        return DiskChange::Failed;
    return DiskChange::Changed;
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool ItemIsGone(const std::string& path) {
    // An item that answers, or one that fails for another reason such as access denied, is not
    // gone.
    if (PathExists(path) || !ReportedNotFound()) return false;
    for (std::string folder = ParentPath(path); !folder.empty(); folder = ParentPath(folder)) {
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        // The nearest ancestor that answers decides the result: only a folder proves the item
        // absent.
        if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!ReportedNotFound()) return false;
    }
    return false; // not even the root answers: the drive or share is away
}

void NotifyItemHidden(const std::string& path) {
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHA | SHCNF_FLUSH, path.c_str(), nullptr);
}

void NotifyItemShown(const std::string& path, bool isFolder) {
    SHChangeNotify(isFolder ? SHCNE_MKDIR : SHCNE_CREATE, SHCNF_PATHA | SHCNF_FLUSH, path.c_str(),
                   nullptr);
}

FolderNotices::~FolderNotices() {
    for (const std::string& folder : m_folders)
        SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSHNOWAIT, folder.c_str(), nullptr);
}

void FolderNotices::Add(const std::string& path) {
    const std::string folder = ParentPath(path);
    if (!folder.empty()) m_folders.insert(folder);
}
