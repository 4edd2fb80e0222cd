#include "catalogue/item_path.h"

#include "catalogue/path_identity.h"
#include "catalogue/stored_catalogue.h"

ItemPath ExamineItemPath(ItemDisk& disk, const std::string& path) {
    ItemPath examined;
    if (!CanonicalPath(path, examined.path)) {
        examined.path = path;
        examined.key = disk.IdentityKey(path);
        examined.standing = PathStanding::NotAFullPath;
        return examined;
    }
    examined.key = disk.IdentityKey(examined.path);
    if (examined.path.size() > kMaxPathLength)
        examined.standing = PathStanding::TooLong;
    else if (disk.IsGuarded(examined.key))
        examined.standing = PathStanding::Guarded;
    else
        examined.standing = PathStanding::Accepted;
    return examined;
}
