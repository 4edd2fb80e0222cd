#include "catalogue/hidden_item_finder.h"

#include "catalogue/item_path.h"
#include "catalogue/path_identity.h"
#include "catalogue/stored_catalogue.h"

#include <algorithm>
#include <string_view>

namespace {
// What Windows and other systems keep hidden themselves, by name; a '*' stands
// for any run of characters. The names that only Windows' own volume root
// holds are only left out there, so that a user's folder of that name is found
// anywhere else.
struct SystemName {
    const char* pattern;
    bool atVolumeRootOnly;
};
const SystemName kSystemNames[] = {
    // The recycle bins of every Windows version; each volume's restore points and index.
    {"$Recycle.Bin", false},
    {"RECYCLER", false},
    {"RECYCLED", false},
    {"System Volume Information", false},
    // What Explorer and the media players keep in any folder: its settings, the
    // thumbnail caches, the album covers; and the folder icon a Mac leaves.
    {"desktop.ini", false},
    {"Thumbs.db", false},
    {"ehthumbs.db", false},
    {"ehthumbs_vista.db", false},
    {"AlbumArt*.jpg", false},
    {"Icon\r", false},
    // A profile's registry hive and its logs, and the browser caches in it.
    {"NTUSER.DAT*", false},
    {"ntuser.ini", false},
    {"UsrClass.dat*", false},
    {"INetCache", false},
    {"INetCookies", false},
    {"Temporary Internet Files", false},
    // Windows' own files and folders at a volume's root: memory, start-up,
    // recovery and setup, of today's versions and of older ones.
    {"pagefile.sys", true},
    {"hiberfil.sys", true},
    {"swapfile.sys", true},
    {"DumpStack.log", true},
    {"DumpStack.log.tmp", true},
    {"bootmgr", true},
    {"BOOTNXT", true},
    {"BOOTSECT.BAK", true},
    {"Boot", true},
    {"Recovery", true},
    {"Config.Msi", true},
    {"$WINDOWS.~BT", true},
    {"$Windows.~WS", true},
    {"$WinREAgent", true},
    {"$SysReset", true},
    {"OneDriveTemp", true},
    {"ntldr", true},
    {"NTDETECT.COM", true},
    {"boot.ini", true},
};

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

bool Matches(std::string_view name, std::string_view pattern) {
    const std::string_view::size_type star = pattern.find('*');
    if (star == std::string_view::npos) return SameLetters(name, pattern);
    const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return name.size() >= head.size() + tail.size() &&
           SameLetters(name.substr(0, head.size()), head) &&
           SameLetters(name.substr(name.size() - tail.size()), tail);
}

// The path of the item `name` inside the folder `folder` (canonical).
std::string Inside(const std::string& folder, const std::string& name) {
    return folder.back() == '\\' ? folder + name : folder + '\\' + name;
}

// The folder may hold an item the catalogue would take: its names reach it as
// written, an item inside it fits a record, and not everything inside it is
// guarded (asked with a name that no item can have, as '<' is refused in names).
bool MayHoldItems(ItemDisk& disk, const std::string& folder) {
    return NamesAddressableAsGiven(folder) && folder.size() + 2 <= kMaxPathLength &&
           !disk.IsGuarded(disk.IdentityKey(Inside(folder, "<")));
}

// The folders still to read, deepest last, and how far the walk got.
class Walk {
public:
    Walk(const std::string& root, Progress& progress) : m_waiting{root}, m_progress(progress) {}
    bool Done() const { return m_waiting.empty() || m_stopped; }
    bool Stopped() const { return m_stopped; }
    std::string Next() {
        std::string folder = std::move(m_waiting.back());
        m_waiting.pop_back();
        m_firstInside = m_waiting.size();
        return folder;
    }
    void Enter(const std::string& folder) { m_waiting.push_back(folder); }
    // The folder taken by Next is read: its folders are read next, in the order met.
    void Read() {
        std::reverse(m_waiting.begin() + static_cast<std::ptrdiff_t>(m_firstInside),
                     m_waiting.end());
        ++m_read;
        Step(0);
    }
    // One more step of the work; false once the user asked to stop.
    bool Step(int reading = 1) {
        const int total = m_read + reading + static_cast<int>(m_waiting.size());
        m_stopped = m_stopped || !m_progress.Step(m_read, total);
        return !m_stopped;
    }

private:
    std::vector<std::string> m_waiting;
    std::size_t m_firstInside = 0;
    Progress& m_progress;
    int m_read = 0;
    bool m_stopped = false;
};
} // namespace

bool IsKeptHiddenBySystem(const std::string& name, bool atVolumeRoot) {
    return std::any_of(
        std::begin(kSystemNames), std::end(kSystemNames), [&](const SystemName& system) {
            return (atVolumeRoot || !system.atVolumeRootOnly) && Matches(name, system.pattern);
        });
}

HiddenItemSearch FindHiddenItems(const std::string& folder, FolderLister& lister, ItemDisk& disk,
                                 Catalogue& catalogue, Progress& progress) {
    HiddenItemSearch search;
    std::string root;
    if (!CanonicalPath(folder, root) || !NamesAddressableAsGiven(folder)) return search;
    catalogue.ResolveListed();
    Walk walk(root, progress);
    std::vector<FolderEntry> entries;
    while (!walk.Done()) {
        const std::string current = walk.Next();
        if (!lister.ListFolder(current, entries)) {
            if (!search.folderRead) return search; // the folder searched
            ++search.unreadableFolders;
        }
        search.folderRead = true;
        const bool atVolumeRoot = IsRootPath(current);
        for (const FolderEntry& entry : entries) {
            // A link's target is not in this folder; entering it could loop.
            if ((entry.attributes & kAttributeReparsePoint) ||
                IsKeptHiddenBySystem(entry.name, atVolumeRoot))
                continue;
            const std::string path = Inside(current, entry.name);
            const bool isFolder = (entry.attributes & kAttributeFolder) != 0;
            if ((entry.attributes & kHiddenBits) == kHiddenBits) {
                const ItemPath item = ResolveItemPath(disk, path);
                if (!walk.Step()) break;
                if (item.standing == PathStanding::Accepted && item.resolved &&
                    !catalogue.Lists(item))
                    search.found.push_back({item.path, isFolder ? ItemFolder : ItemFile});
                continue; // a hidden folder is one item, listed or not
            }
            if (isFolder && MayHoldItems(disk, path)) walk.Enter(path);
        }
        if (!walk.Stopped()) walk.Read();
    }
    search.stopped = walk.Stopped();
    return search;
}

std::vector<std::string> ShowFoundItems(const std::vector<std::string>& paths, ItemDisk& disk,
                                        Progress& progress) {
    std::vector<std::string> failed;
    FolderNotices notices(disk);
    int done = 0;
    for (const std::string& path : paths) {
        const DiskChange change = SetItemHidden(disk, path, false);
        if (change == DiskChange::Changed) notices.Add(path);
        if (change == DiskChange::Failed) failed.push_back(path);
        if (!progress.Step(++done, static_cast<int>(paths.size()))) break;
    }
    return failed;
}
