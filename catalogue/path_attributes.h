// The only operations that touch the user's files. Hiding sets an item's hidden
// and system bits and showing clears them; every other attribute (read-only,
// archive, ...) stays as it is, so that showing undoes hiding.
#pragma once

#include <set>
#include <string>

enum class DiskChange { Unchanged, Changed, Failed };
// Brings the item to hidden (both bits set) or shown (both clear). Reads the
// attributes first and writes only when they differ.
DiskChange SetItemHidden(const std::string& path, bool hidden);

// The item answers an attribute read.
bool PathExists(const std::string& path);
// The item answers as a folder.
bool IsFolder(const std::string& path);
// The item is provably gone (canonical path): the nearest folder above it that
// exists answers, and the level below that folder is reported not found. An
// unplugged drive, an offline share or an access error is not "gone".
bool ItemIsGone(const std::string& path);

// Tells the shell of one item made hidden (it is gone from view) or shown (it is
// there again), so open Explorer windows follow at once.
void NotifyItemHidden(const std::string& path);
void NotifyItemShown(const std::string& path, bool isFolder);

// After bulk work: the shell hears once per folder whose items really changed.
class FolderNotices {
public:
    FolderNotices() = default;
    FolderNotices(const FolderNotices&) = delete;
    FolderNotices& operator=(const FolderNotices&) = delete;
    ~FolderNotices();
    // The item at `path` changed.
    void Add(const std::string& path);

private:
    std::set<std::string> m_folders;
};
