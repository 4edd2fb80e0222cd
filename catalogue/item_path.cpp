#include "catalogue/item_path.h"

#include "catalogue/path_identity.h"
#include "catalogue/stored_catalogue.h"
#include "framework/code_page.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <vector>

namespace {
std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The keys of the folders that must stay visible, and of the folders whose
// whole content must: found once, from the system and the running program.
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

    void Add(const std::string& path) {
        std::string canonical;
        if (CanonicalPath(path, canonical)) places.push_back(IdentityKey(canonical));
    }
    void AddEnclosing(const std::string& path) {
        std::string canonical;
        if (CanonicalPath(path, canonical)) enclosing.push_back(IdentityKey(canonical));
    }
};
} // namespace

std::string IdentityKey(const std::string& path) {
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

ItemPath ExamineItemPath(const std::string& path) {
    ItemPath examined;
    if (!CanonicalPath(path, examined.path)) {
        examined.path = path;
        examined.key = IdentityKey(path);
        examined.standing = PathStanding::NotAFullPath;
        return examined;
    }
    examined.key = IdentityKey(examined.path);
    static const GuardedPlaces guarded;
    if (examined.path.size() > kMaxPathLength)
        examined.standing = PathStanding::TooLong;
    else if (IsGuardedPlace(examined.key, guarded.places, guarded.enclosing))
        examined.standing = PathStanding::Guarded;
    else
        examined.standing = PathStanding::Accepted;
    return examined;
}
