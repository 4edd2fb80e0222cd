#include "backup/backup_file.h"

#include <windows.h>

#include <cstdio>
#include <memory>

namespace {
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;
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
    std::string folder = target.substr(0, target.find_last_of("\\/") + 1);
    if (folder.empty())
        folder = ".";
    char temporary[MAX_PATH] = {};
    if (!GetTempFileNameA(folder.c_str(), "vnb", 0, temporary))
        return false;
    bool written = false;
    if (UniqueFile file{std::fopen(temporary, "wb")}) {
        written = std::fwrite(image.data(), 1, image.length(), file.get()) == image.length();
        written = std::fclose(file.release()) == 0 && written;
    }
    if (written && MoveFileExA(temporary, target.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(temporary);
    return false;
}
