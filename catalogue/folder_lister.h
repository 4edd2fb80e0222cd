// How the search for hidden items reads folders: a small interface, so that the
// walk runs the same over Windows (folder_lister_win.cpp) and over a simulated
// tree in the native tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FolderEntry {
    std::string name;             // as the file system keeps it, in the process code page
    std::uint32_t attributes = 0; // the attribute word the listing reports (item_disk.h's bits)
};

class FolderLister {
public:
    virtual ~FolderLister() = default;
    // The entries of the folder at `folder` (a canonical path), without "." and
    // "..", in the order the file system gives them; the folder is read as it
    // is named, however long its path. False, with `entries` empty, when it
    // cannot be read (missing, refused, not a folder).
    virtual bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) = 0;
};
