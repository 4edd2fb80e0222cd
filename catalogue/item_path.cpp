/*
 * Classifies a path in a fixed order. A path that cannot be made canonical, and one whose names
 * the file system would alter, both keep their given spelling and its key. Only after those checks
 * do length and the guarded check decide. ResolveItemPath refines only Accepted results: it swaps
 * the spelling's key for the resolved object's key and checks the guard again.
 */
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
    if (!NamesAddressableAsGiven(path)) {
        // Kept as given: its canonical form would name a neighbour.
        examined.path = path;
        examined.key = disk.IdentityKey(path);
        examined.standing = PathStanding::NotAddressable;
        return examined;
    }
    examined.key = disk.IdentityKey(examined.path);
    // The length is measured on the canonical form, so a path shortened by dropping ".." segments
    // may still pass.
    if (examined.path.size() > kMaxPathLength)
        examined.standing = PathStanding::TooLong;
    else if (disk.IsGuarded(examined.key))
        examined.standing = PathStanding::Guarded;
    else
        examined.standing = PathStanding::Accepted;
    return examined;
}

ItemPath ResolveItemPath(ItemDisk& disk, const std::string& path) {
    ItemPath examined = ExamineItemPath(disk, path);
    std::string resolved;
    // A result that is not Accepted, or an item that does not answer, comes back unchanged with
    // resolved false.
    if (examined.standing != PathStanding::Accepted || !disk.ResolvePath(examined.path, resolved))
        return examined;
    examined.key = disk.IdentityKey(resolved);
    examined.resolved = true;
    if (disk.IsGuarded(examined.key)) examined.standing = PathStanding::Guarded;
    return examined;
}
