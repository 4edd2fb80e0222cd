// Whether the catalogue may take a path, and under which identity. Adding,
// restoring and loading all ask here, so one item is one record however its
// path was spelled, and no place that Windows or this program needs is hidden.
#pragma once

#include "catalogue/item_disk.h"

#include <string>

enum class PathStanding {
    Accepted,       // a full path the program may hide and show
    NotAFullPath,   // relative, drive-relative, a device, or with a NUL inside
    NotAddressable, // a name ending in a dot or a blank, a device name, a stream
    TooLong,        // longer than a record holds
    Guarded,        // a root, a system or program folder, the user profile, this program
};

struct ItemPath {
    std::string path; // canonical when accepted or guarded, else as given
    std::string key;  // the identity: equal keys are one item
    PathStanding standing = PathStanding::NotAFullPath;
    bool resolved = false; // the key is the object's, not only the spelling's
};

// By the spelling alone, asking nothing of the disk: what loading does.
ItemPath ExamineItemPath(ItemDisk& disk, const std::string& path);
// By the object the file system reaches: the key and the guarded check are the
// resolved path's, so no alias of a guarded place is accepted. An accepted path
// that does not answer stays unresolved, examined by its spelling.
ItemPath ResolveItemPath(ItemDisk& disk, const std::string& path);
