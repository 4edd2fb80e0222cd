#include "catalogue/item_disk_win.h"

#include "catalogue/path_identity.h"
#include "framework/code_page.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <vector>

namespace {
// The attributes SetFileAttributes takes; the others (directory, reparse point,
// compressed, ...) are the file system's to report.
constexpr DWORD kSettableBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
static_assert(kHiddenBits == (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
static_assert(kAttributeFolder == FILE_ATTRIBUTE_DIRECTORY);

bool ReportedNotFound() {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The text upper-cased as the file system compares names, for every script.
std::string TextIdentityKey(const std::string& path) {
    // ASCII upper-cases alike everywhere; only other text needs the system's tables.
    if (std::all_of(path.begin(), path.end(), [](char c) { return (c & 0x80) == 0; }))
        return AsciiUpper(path);
    std::wstring wide = Widen(path);
    // Bytes the code page cannot carry: two such paths must not meet in one
    // replacement character, so only their ASCII letters fold.
    std::string key;
    if (!NarrowExactly(wide, key) || key != path) return AsciiUpper(path);
    CharUpperBuffW(&wide[0], static_cast<DWORD>(wide.size()));
    return NarrowExactly(wide, key) ? key : AsciiUpper(path);
}

// "\\<this computer>\C$\..." is "C:\...": the loopback share of a drive reaches
// the drive itself, though the file system names it by the share.
std::string WithLocalDrive(const std::string& canonical) {
    if (canonical.compare(0, 2, "\\\\") != 0) return canonical;
    const std::string::size_type serverEnd = canonical.find('\\', 2);
    const std::string server = AsciiUpper(canonical.substr(2, serverEnd - 2));
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof(computer);
    const bool local = server == "LOCALHOST" || server == "127.0.0.1" || server == "[::1]" ||
                       (GetComputerNameA(computer, &size) && server == AsciiUpper(computer));
    const std::string::size_type shareEnd = canonical.find('\\', serverEnd + 1);
    const std::string share = canonical.substr(serverEnd + 1, shareEnd - serverEnd - 1);
    if (!local || share.size() != 2 || share[1] != '$' || (share[0] & ~0x20) < 'A' ||
        (share[0] & ~0x20) > 'Z')
        return canonical;
    const std::string drive = {static_cast<char>(share[0] & ~0x20), ':', '\\'};
    return shareEnd == std::string::npos ? drive : drive + canonical.substr(shareEnd + 1);
}

// The canonical path the file system gives the object `canonical` reaches.
bool FinalPath(const std::string& canonical, std::string& resolved) {
    const HANDLE item = CreateFileW(WithoutLengthLimit(canonical).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (item == INVALID_HANDLE_VALUE) return false;
    std::wstring name(MAX_PATH, L'\0');
    DWORD length =
        GetFinalPathNameByHandleW(item, &name[0], static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
    if (length >= name.size()) {
        name.resize(length);
        length = GetFinalPathNameByHandleW(item, &name[0], static_cast<DWORD>(name.size()),
                                           VOLUME_NAME_DOS);
    }
    CloseHandle(item);
    if (length == 0 || length >= name.size()) return false;
    name.resize(length);
    std::string narrow;
    if (!NarrowExactly(name, narrow) || !CanonicalPath(narrow, resolved)) return false;
    resolved = WithLocalDrive(resolved);
    return true;
}

// Characters in UTF-8 text: its bytes that begin one.
std::size_t CharacterCount(const std::string& text, std::size_t from, std::size_t to) {
    return static_cast<std::size_t>(std::count_if(text.begin() + from, text.begin() + to,
                                                  [](char c) { return (c & 0xC0) != 0x80; }));
}

// True for a name that no 8.3 short name can equal: longer than 8.3 characters,
// or with a blank, a leading or second dot or a character short names do not
// take. Such a name reaches only the item whose long name it is.
bool CannotBeAShortName(const std::string& name) {
    const std::string::size_type dot = name.find('.');
    const bool longer = dot == std::string::npos
                            ? CharacterCount(name, 0, name.size()) > 8
                            : dot == 0 || CharacterCount(name, 0, dot) > 8 ||
                                  CharacterCount(name, dot + 1, name.size()) > 3 ||
                                  name.find('.', dot + 1) != std::string::npos;
    return longer || name.find_first_of(" +,;=[]") != std::string::npos;
}

// Bulk work resolves the items of one folder one after another: the folder's
// own resolution is kept for a moment, so that each item then costs one
// attribute query instead of an open, a name query and a close.
class RecentFolder {
public:
    bool Resolve(const std::string& folder, std::string& resolved) {
        const ULONGLONG now = GetTickCount64();
        if (folder != m_folder || now - m_resolvedAt > kKeptMs) {
            m_folder.clear();
            if (!FinalPath(folder, m_resolved)) return false;
            m_folder = folder;
            m_resolvedAt = now;
        }
        resolved = m_resolved;
        return true;
    }

private:
    static constexpr ULONGLONG kKeptMs = 1000;
    std::string m_folder, m_resolved;
    ULONGLONG m_resolvedAt = 0;
};

// The keys of the folders that must stay visible, and of the folders whose
// whole content must: found once, from the system and the running program,
// each by its spelling and by the path it resolves to.
struct GuardedPlaces {
    std::vector<std::string> places;
    std::vector<std::string> enclosing;

    GuardedPlaces() {
        char path[MAX_PATH] = {};
        if (GetWindowsDirectoryA(path, MAX_PATH)) AddEnclosing(path);
        if (GetSystemDirectoryA(path, MAX_PATH)) Add(path);
        // The folders that hold these (the profiles folder, say) are guarded too.
        const int folders[] = {CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86,
                               CSIDL_PROGRAM_FILES_COMMON, CSIDL_PROFILE};
        for (int folder : folders)
            if (SUCCEEDED(SHGetFolderPathA(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)))
                Add(path);
        // A 32-bit program sees the 64-bit program files folder only by name.
        if (GetEnvironmentVariableA("ProgramW6432", path, MAX_PATH)) Add(path);
        if (GetModuleFileNameA(nullptr, path, MAX_PATH)) {
            Add(path); // the program itself
            std::string canonical;
            if (CanonicalPath(path, canonical)) Add(ParentPath(canonical));
        }
    }

    void Add(const std::string& path) { AddKeys(path, places); }
    void AddEnclosing(const std::string& path) { AddKeys(path, enclosing); }
    static void AddKeys(const std::string& path, std::vector<std::string>& keys) {
        std::string canonical, resolved;
        if (!CanonicalPath(path, canonical)) return;
        keys.push_back(TextIdentityKey(canonical));
        if (FinalPath(canonical, resolved)) keys.push_back(TextIdentityKey(resolved));
    }
};

class SystemDisk : public ItemDisk {
public:
    bool ReadAttributes(const std::string& path, std::uint32_t& attributes) override {
        const DWORD read = GetFileAttributesA(path.c_str());
        if (read == INVALID_FILE_ATTRIBUTES) {
            m_lastFailure = GetLastError();
            return false;
        }
        attributes = read;
        return true;
    }

    bool WriteAttributes(const std::string& path, std::uint32_t attributes) override {
        const DWORD settable = attributes & kSettableBits;
        if (SetFileAttributesA(path.c_str(), settable ? settable : FILE_ATTRIBUTE_NORMAL))
            return true;
        m_lastFailure = GetLastError();
        return false;
    }

    std::uint32_t LastFailure() const override { return m_lastFailure; }

    bool ItemIsGone(const std::string& path) override {
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES || !ReportedNotFound())
            return false;
        for (std::string folder = ParentPath(path); !folder.empty(); folder = ParentPath(folder)) {
            const DWORD attributes = GetFileAttributesA(folder.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES)
                return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (!ReportedNotFound()) return false;
        }
        return false; // not even the root answers: the drive or share is away
    }

    std::string IdentityKey(const std::string& path) override { return TextIdentityKey(path); }

    // An item that is no link and is named by its long name is its folder's
    // resolution plus its name; any other item asks the file system itself.
    bool ResolvePath(const std::string& path, std::string& resolved) override {
        const std::string folder = ParentPath(path);
        const std::string name = path.substr(path.find_last_of('\\') + 1);
        if (folder.empty() || !CannotBeAShortName(name)) return FinalPath(path, resolved);
        const DWORD attributes = GetFileAttributesW(WithoutLengthLimit(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return false;
        std::string resolvedFolder;
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
            !m_recentFolder.Resolve(folder, resolvedFolder))
            return FinalPath(path, resolved);
        resolved =
            resolvedFolder.back() == '\\' ? resolvedFolder + name : resolvedFolder + '\\' + name;
        return true;
    }

    bool IsGuarded(const std::string& key) override {
        static const GuardedPlaces guarded;
        return IsGuardedPlace(key, guarded.places, guarded.enclosing);
    }

    void NotifyItemHidden(const std::string& path) override {
        SHChangeNotify(SHCNE_DELETE, SHCNF_PATHA | SHCNF_FLUSH, path.c_str(), nullptr);
    }

    void NotifyItemShown(const std::string& path, bool isFolder) override {
        SHChangeNotify(isFolder ? SHCNE_MKDIR : SHCNE_CREATE, SHCNF_PATHA | SHCNF_FLUSH,
                       path.c_str(), nullptr);
    }

    void NotifyFolderChanged(const std::string& folder) override {
        SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSHNOWAIT, folder.c_str(), nullptr);
    }

    LocalTime Now() override {
        SYSTEMTIME now;
        GetLocalTime(&now);
        return {now.wDay, now.wMonth, now.wYear, now.wHour, now.wMinute};
    }

private:
    RecentFolder m_recentFolder;
    std::uint32_t m_lastFailure = 0;
};
} // namespace

std::wstring WithoutLengthLimit(const std::string& canonical) {
    if (canonical.compare(0, 2, "\\\\") == 0) return L"\\\\?\\UNC\\" + Widen(canonical.substr(2));
    return L"\\\\?\\" + Widen(canonical);
}

ItemDisk& SystemItemDisk() {
    static SystemDisk disk;
    return disk;
}
