/*
 * Applies the catalogue's disk rules through the ItemDisk interface only. Hiding or showing reads
 * the attribute word, compares just the hidden and system bits, and writes back only when they
 * differ. FolderNotices collects the parent folders of changed items during bulk work, and its
 * destructor tells the shell of each one once.
 */
#include "catalogue/item_disk.h"

#include "catalogue/path_identity.h"
#include "catalogue/stored_values.h"

namespace {
bool BitsAre(std::uint32_t attributes, bool hidden) {
    // Both bits must agree: with hidden true, an item carrying only the hidden bit (0x2 of 0x6)
    // still differs and gains the system bit.
    return (attributes & kHiddenBits) == (hidden ? kHiddenBits : 0);
}
} // namespace

DiskChange SetItemHidden(ItemDisk& disk, const std::string& path, bool hidden) {
    std::uint32_t current = 0;
    // A failed read gives Failed, never Unchanged, so a missing item is not mistaken for one
    // already in the wanted state.
    if (!disk.ReadAttributes(path, current)) return DiskChange::Failed;
    if (BitsAre(current, hidden)) return DiskChange::Unchanged;
    const std::uint32_t wanted = hidden ? current | kHiddenBits : current & ~kHiddenBits;
    return disk.WriteAttributes(path, wanted) ? DiskChange::Changed : DiskChange::Failed;
}

bool DiffersOnDisk(ItemDisk& disk, const std::string& path, bool hidden) {
    std::uint32_t current = 0;
    return disk.ReadAttributes(path, current) && !BitsAre(current, hidden);
}

bool IsFolder(ItemDisk& disk, const std::string& path) {
    std::uint32_t attributes = 0;
    return disk.ReadAttributes(path, attributes) && (attributes & kAttributeFolder) != 0;
}

std::string NowAsDateText(ItemDisk& disk) {
    const LocalTime now = disk.Now();
    return FormatDateText(now.day, now.month, now.year, now.hour, now.minute);
}

FolderNotices::~FolderNotices() {
    // The std::set sorts and drops duplicates, so many items in one folder give a single notice.
    for (const std::string& folder : m_folders) m_disk.NotifyFolderChanged(folder);
}

void FolderNotices::Add(const std::string& path) {
    const std::string folder = ParentPath(path);
    // A root has no parent, so changing it sends no folder notice.
    if (!folder.empty()) m_folders.insert(folder);
}
