// How the catalogue reaches the user's files and the shell: a small interface, so
// that the catalogue's rules run the same over Windows (item_disk_win.cpp) and
// over a simulated disk in the native tests. Hiding sets an item's hidden and
// system bits and showing clears them; every other attribute stays as it is, so
// that showing undoes hiding.
#pragma once

#include <cstdint>
#include <set>
#include <string>

// The attribute bits the catalogue reads and changes (Windows' values).
constexpr std::uint32_t kAttributeHidden = 0x2;
constexpr std::uint32_t kAttributeSystem = 0x4;
constexpr std::uint32_t kAttributeFolder = 0x10;
constexpr std::uint32_t kAttributeReparsePoint = 0x400; // a link, junction or mount point
constexpr std::uint32_t kHiddenBits = kAttributeHidden | kAttributeSystem;

struct LocalTime {
    int day = 1, month = 1, year = 1970, hour = 0, minute = 0;
};

class ItemDisk {
public:
    virtual ~ItemDisk() = default;

    // The item's attribute word; false when it does not answer.
    virtual bool ReadAttributes(const std::string& path, std::uint32_t& attributes) = 0;
    // Writes the attribute word `attributes` as read, with only the hidden and
    // system bits changed; false when the item refused.
    virtual bool WriteAttributes(const std::string& path, std::uint32_t attributes) = 0;
    // The system's code for why the latest ReadAttributes or WriteAttributes
    // that answered false failed; 0 when none is known.
    virtual std::uint32_t LastFailure() const { return 0; }
    // The item (canonical path) is provably gone: the nearest folder above it
    // that exists answers, and the item is reported not found. An unplugged
    // drive, an offline share or an access error is not "gone".
    virtual bool ItemIsGone(const std::string& path) = 0;

    // The key of a spelling (a canonical path): its text as the file system
    // compares names. Equal keys name one item; the file system alone knows
    // whether two different keys do too (ResolvePath). Asks nothing of the disk.
    virtual std::string IdentityKey(const std::string& path) = 0;
    // The canonical path by which the file system itself names the object that
    // `path` reaches, with links, junctions, other drive letters of its volume
    // and short names followed: two spellings of one object resolve alike. False
    // when the item does not answer; it then keeps its own spelling's identity.
    virtual bool ResolvePath(const std::string& path, std::string& resolved) = 0;
    // The item of identity `key` is a place that must stay visible: a root, a
    // system or program folder, the user profile, this program, under any of
    // their spellings or the names they resolve to.
    virtual bool IsGuarded(const std::string& key) = 0;

    // The shell hears of one item made hidden (gone from view) or shown (there
    // again), or of a folder whose items changed, so open windows follow.
    virtual void NotifyItemHidden(const std::string& path) = 0;
    virtual void NotifyItemShown(const std::string& path, bool isFolder) = 0;
    virtual void NotifyFolderChanged(const std::string& folder) = 0;

    virtual LocalTime Now() = 0;
};

enum class DiskChange { Unchanged, Changed, Failed };
// Brings the item to hidden (both bits set) or shown (both clear). Reads the
// attributes first and writes only when they differ.
DiskChange SetItemHidden(ItemDisk& disk, const std::string& path, bool hidden);
// The item answers, and its hidden and system bits are not those of `hidden`.
bool DiffersOnDisk(ItemDisk& disk, const std::string& path, bool hidden);
// The item answers as a folder.
bool IsFolder(ItemDisk& disk, const std::string& path);
// "day:month:year hour:minute", now.
std::string NowAsDateText(ItemDisk& disk);

// After bulk work: the shell hears once per folder whose items really changed.
class FolderNotices {
public:
    explicit FolderNotices(ItemDisk& disk) : m_disk(disk) {}
    FolderNotices(const FolderNotices&) = delete;
    FolderNotices& operator=(const FolderNotices&) = delete;
    ~FolderNotices();
    // The item at `path` (canonical) changed.
    void Add(const std::string& path);

private:
    ItemDisk& m_disk;
    std::set<std::string> m_folders;
};
