/*
 * Implements the safety copy file with Win32 calls. Append keeps one append-only handle open
 * across calls, so Flush flushes what was appended through it. Replace closes that handle, writes
 * the whole content to a sibling ".new" file, flushes it and moves it over the path. Opening for
 * writing creates a missing folder and retries once, and each failure keeps GetLastError's code
 * for LastFailure.
 */
#include "catalogue/safety_copy_file_win.h"

#include "resources/product_info.h"

#include <shlobj.h>

#include <algorithm>

namespace {
// Everything before the last backslash; with no backslash, the whole path is returned.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::string::size_type done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::string::size_type>(bytes.size() - done, 1 << 24));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

UniqueFileHandle OpenForWriting(const std::string& path, DWORD access, DWORD disposition) {
    UniqueFileHandle file(CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file && GetLastError() == ERROR_PATH_NOT_FOUND) {
        // Only the last folder level is created; its result is not checked, because the retry's
        // failure reports it.
        CreateDirectoryA(FolderOf(path).c_str(), nullptr);
        file.reset(CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    return file;
}
} // namespace

bool WindowsSafetyCopyFile::Read(std::string& bytes) {
    bytes.clear();
    UniqueFileHandle file(CreateFileA(m_path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // Files over 0x7FFFFFFF bytes are refused, so the size fits the single DWORD read below.
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) return false;
    bytes.resize(static_cast<std::string::size_type>(size.QuadPart));
    DWORD read = 0;
    // An empty file reads as success with no bytes, and ReplayCopy then finds no header.
    if (bytes.empty()) return true;
    if (!ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        bytes.clear();
        return false;
    }
    // A short read keeps only the bytes that arrived.
    bytes.resize(read);
    return true;
}

bool WindowsSafetyCopyFile::Kept(bool done) {
    if (!done) m_lastFailure = GetLastError();
    return done;
}

bool WindowsSafetyCopyFile::Append(const std::string& bytes) {
    // The handle opens on first use and stays open; with FILE_APPEND_DATA, every write lands at
    // the end of the file.
    if (!m_appending) m_appending = OpenForWriting(m_path, FILE_APPEND_DATA, OPEN_ALWAYS);
    return Kept(m_appending && WriteAll(m_appending.get(), bytes));
}

bool WindowsSafetyCopyFile::Flush() {
    return Kept(m_appending && FlushFileBuffers(m_appending.get()));
}

bool WindowsSafetyCopyFile::Replace(const std::string& bytes) {
    // Closed first, so that the move can replace the file and the next Append opens the new file
    // instead of the old one.
    m_appending.reset(); // the old file goes
    const std::string fresh = m_path + ".new";
    {
        UniqueFileHandle file = OpenForWriting(fresh, GENERIC_WRITE, CREATE_ALWAYS);
        if (!Kept(file && WriteAll(file.get(), bytes) && FlushFileBuffers(file.get())))
            return false;
    }
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move has reached the disk.
    return Kept(MoveFileExA(fresh.c_str(), m_path.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

std::string SafetyCopyPath() {
    char folder[MAX_PATH] = {};
    // Gives an empty path when the folder cannot be found.
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return std::string();
    return std::string(folder) + "\\" PRODUCT_NAME "\\catalogue.vnsc";
}
