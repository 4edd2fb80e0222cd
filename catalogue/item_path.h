// Whether the catalogue may take a path, and under which identity. Adding,
// restoring and loading all ask here, so one item is one record however its
// path was spelled, and no place that Windows or this program needs is hidden.
#pragma once

#include "catalogue/item_disk.h"

#include <string>

enum class PathStanding {
    Accepted,     // a full path the program may hide and show
    NotAFullPath, // relative, drive-relative, a device, or with a NUL inside
    TooLong,      // longer than a record holds
    Guarded,      // a root, a system or program folder, the user profile, this program
};

struct ItemPath {
    std::string path; // canonical when accepted or guarded, else as given
    std::string key;  // the identity: equal keys are one item
    PathStanding standing = PathStanding::NotAFullPath;
};

ItemPath ExamineItemPath(ItemDisk& disk, const std::string& path);
