#include "backup/backup_file.h"

#include "backup/compression.h"
#include "framework/unique_handle.h"

#include <windows.h>

#include <cstdio>
#include <new>

namespace {
constexpr unsigned kTemporaryNameAttempts = 100;

// Tries names until one is new, so that temporaries left over from an earlier run
// never block a backup. Not open when no new file can be made in that folder.
UniqueFileHandle CreateTemporaryFile(const std::string& folder, std::string& path) {
    char name[32];
    for (unsigned attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::snprintf(name, sizeof(name), "~vnb%lx_%u.tmp", GetCurrentProcessId(), attempt);
        path = folder + name;
        UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return UniqueFileHandle();
}
} // namespace

namespace {
// False, with `code` as the reason when one is asked for.
bool Failed(std::uint32_t* reason, std::uint32_t code) {
    if (reason) *reason = code;
    return false;
}
} // namespace

bool ReadBackupFile(const std::string& path, std::vector<unsigned char>& bytes,
                    std::uint32_t* reason) {
    bytes.clear();
    UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) return Failed(reason, GetLastError());
    if (size.QuadPart <= 0 || size.QuadPart > kMaxCompressedLength) return Failed(reason, 0);
    try {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return Failed(reason, ERROR_NOT_ENOUGH_MEMORY); // a 32-bit process may not find the block
    }
    DWORD read = 0;
    const bool done =
        ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    if (done && read == bytes.size()) return true;
    const DWORD error = done ? ERROR_HANDLE_EOF : GetLastError(); // shorter than it said
    bytes.clear();
    return Failed(reason, error);
}

bool NameTaken(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WriteNewFile(const std::string& target, const ByteBuffer& image, std::uint32_t* reason) {
    const std::string folder = target.substr(0, target.find_last_of("\\/") + 1);
    std::string temporary;
    UniqueFileHandle file = CreateTemporaryFile(folder, temporary);
    if (!file) return Failed(reason, GetLastError());
    DWORD written = 0, error = ERROR_SUCCESS;
    if (!WriteFile(file.get(), image.data(), image.length(), &written, nullptr))
        error = GetLastError();
    else if (written != image.length())
        error = ERROR_DISK_FULL;
    // Closed before the move, and its failure counts: a close can be the write
    // that fails.
    if (!CloseHandle(file.release()) && error == ERROR_SUCCESS) error = GetLastError();
    if (error == ERROR_SUCCESS &&
        MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    if (error == ERROR_SUCCESS) error = GetLastError();
    DeleteFileA(temporary.c_str());
    return Failed(reason, error);
}
