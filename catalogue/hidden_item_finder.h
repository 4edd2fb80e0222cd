// Find hidden items: the search of a folder or drive for folders and files with
// both the hidden and the system attribute that the catalogue does not list, as
// the items of a lost list are left on disk. What Windows itself keeps hidden is
// left out. The walk reads folders through a FolderLister and examines items as
// the catalogue examines an item it adds (item_path.h), so that what it offers
// is exactly what an add would take, and an item listed under another spelling
// (another drive letter, a link, a short name) is not offered.
#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/folder_lister.h"
#include "catalogue/item_disk.h"
#include "catalogue/progress.h"

#include <string>
#include <vector>

struct FoundItem {
    std::string path; // canonical, as an add would list it
    int type = ItemFolder;
};

struct HiddenItemSearch {
    bool folderRead = false;      // the folder searched is a full path and could be read
    std::vector<FoundItem> found; // in the order the walk met them
    int unreadableFolders = 0;    // folders below it that could not be read
    bool stopped = false;         // the user stopped the search
};

// A name that Windows, Explorer or another system keeps hidden itself (the
// recycle bins, System Volume Information, desktop.ini, thumbnail caches, the
// files at a volume's root), compared without regard to case. `atVolumeRoot`:
// the item lies directly in a drive's or share's root.
bool IsKeptHiddenBySystem(const std::string& name, bool atVolumeRoot);

// Searches everything inside `folder` (a full path; the folder itself is not an
// item of the search) for items with both hidden bits set that `catalogue` does
// not list and would take: full, addressable paths of items that answer, not
// guarded places. The loaded records are resolved first (as before an add), and
// each item is compared by the object its path reaches. A folder with both bits
// is one item, listed or not: the walk never enters it, as what lies inside is
// out of sight with it. Left out, and not entered either: names kept hidden by
// the system, links, junctions and mount points (the walk never leaves the tree
// through one, so it cannot loop), and folders whose every item would be
// guarded or too long to list. Progress counts the folders read of those met
// so far; stopped, what was found so far is returned.
HiddenItemSearch FindHiddenItems(const std::string& folder, FolderLister& lister, ItemDisk& disk,
                                 Catalogue& catalogue, Progress& progress = NoProgress());

// Makes the items of `paths` (found unlisted) visible without listing them: both
// hidden bits cleared, the other attributes kept, the shell told once per
// folder. Stopped, the rest stay as they are. Returns the paths that could not
// be shown.
std::vector<std::string> ShowFoundItems(const std::vector<std::string>& paths, ItemDisk& disk,
                                        Progress& progress = NoProgress());
