#include "backup/backup_file.h"

#include <windows.h>

#include <cstdio>
#include <memory>

namespace {
constexpr unsigned kTemporaryNameAttempts = 100;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

// Tries names until one is new, so that temporaries left over from an earlier run
// never block a backup. Null when no new file can be made in that folder.
HANDLE CreateTemporaryFile(const std::string& folder, std::string& path) {
    char name[32];
    for (unsigned attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::snprintf(name, sizeof(name), "~vnb%lx_%u.tmp", GetCurrentProcessId(), attempt);
        path = folder + name;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return nullptr;
}
} // namespace

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    UniqueFile file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    long size = std::ftell(file.get());
    if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    bytes.resize(static_cast<size_t>(size));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

bool WriteNewFile(const std::string& target, const ByteBuffer& image) {
    const std::string folder = target.substr(0, target.find_last_of("\\/") + 1);
    std::string temporary;
    HANDLE file = CreateTemporaryFile(folder, temporary);
    if (!file) return false;
    DWORD written = 0;
    const bool complete = WriteFile(file, image.data(), image.length(), &written, nullptr) &&
                          written == image.length();
    if (CloseHandle(file) && complete &&
        MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(temporary.c_str());
    return false;
}
