// Find hidden items over a simulated tree: exactly the user's hidden items that
// the catalogue does not list are found, however the listed ones are spelled,
// and nothing Windows keeps hidden itself; the walk stays out of what it
// reports, of links and of places it has no business in.
#include "simulated_platform.h"

#include "catalogue/catalogue.h"
#include "catalogue/hidden_item_finder.h"
#include "catalogue/safeguarded_store.h"
#include "catalogue/stored_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {
// Masks for Create. Only items carrying both bits are expected as found: the hidden-only and
// system-only files never appear in a result, while the hidden-only folder is still walked into.
constexpr std::uint32_t kHidden = kAttributeHidden;
constexpr std::uint32_t kSystem = kAttributeSystem;
constexpr std::uint32_t kBoth = kHiddenBits;

// Keeps the order the search reported; tests comparing with a fixed list either sort first or
// expect a single path.
std::vector<std::string> PathsOf(const HiddenItemSearch& search) {
    std::vector<std::string> paths;
    for (const FoundItem& item : search.found) paths.push_back(item.path);
    return paths;
}

// Compares by SimulatedDisk::ObjectOf, so a folder counts as read whichever spelling the walk used
// for it.
bool WasListed(const SimulatedDisk& disk, const std::string& object) {
    for (const std::string& folder : disk.Listed())
        if (SimulatedDisk::ObjectOf(folder) == object) return true;
    return false;
}

const std::vector<std::string> kUsersUnlisted = {
    "C:\\data\\b\\x",         "C:\\data\\docs\\old\\diary", "C:\\data\\HiddenOnly\\deeper",
    "C:\\data\\pagefile.sys", "C:\\data\\Private",          "C:\\data\\secret.txt",
    "C:\\users\\owner\\mine",
};

// ASCII-only upper-casing, enough to test a path prefix without regard to case.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Orders by object key rather than raw text, so case differences in the walk's spelling do not
// change the order.
std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return SimulatedDisk::ObjectOf(a) < SimulatedDisk::ObjectOf(b);
    });
    return paths;
}

// Stops the work once it has taken `steps` steps.
class StopAfter : public Progress {
public:
    explicit StopAfter(int steps) : m_left(steps) {}
    // With StopAfter(2), the first call leaves m_left at 1 and returns true, and the second leaves
    // 0 and returns false, so the work stops on its second step.
    bool Step(int done, int total) override {
        EXPECT_LE(done, total);
        ++steps;
        return --m_left > 0;
    }
    // Counts every call, including the one that asks to stop.
    int steps = 0;

private:
    int m_left;
};

// A catalogue over a simulated disk and store. On the disk, the user's hidden
// items among everything Windows keeps hidden, items hidden only or system only,
// and listed items: C:\DATA\LISTED as itself, C:\DATA\ALIASED through drive X:,
// C:\DATA\B\KEPT through the link C:\LINK.
class HiddenItemFinderTest : public ::testing::Test {
protected:
    // Create's second argument marks a folder, and the optional mask sets the item's attributes;
    // items given no mask are plain.
    void SetUp() override {
        // The user's, not listed.
        disk.Create("C:\\data", true);
        disk.Create("C:\\data\\Private", true, kBoth);
        disk.Create("C:\\data\\Private\\inner.txt", false, kBoth); // inside a found folder
        disk.Create("C:\\data\\secret.txt", false, kBoth);
        disk.Create("C:\\data\\docs", true);
        disk.Create("C:\\data\\docs\\old", true);
        disk.Create("C:\\data\\docs\\old\\diary", true, kBoth);
        disk.Create("C:\\data\\HiddenOnly", true, kHidden);
        disk.Create("C:\\data\\HiddenOnly\\deeper", true, kBoth);
        disk.Create("C:\\data\\pagefile.sys", false, kBoth); // only a root's is Windows'
        disk.Create("C:\\data\\b", true);
        disk.Create("C:\\data\\b\\x", true, kBoth);
        disk.Create("C:\\users\\owner\\mine", false, kBoth); // inside the (guarded) profile
        // Hidden only, system only, or neither.
        disk.Create("C:\\data\\hidden-only.txt", false, kHidden);
        disk.Create("C:\\data\\system-only.dat", false, kSystem);
        disk.Create("C:\\data\\plain", true);
        // What Windows and Explorer keep hidden.
        disk.Create("C:\\data\\desktop.ini", false, kBoth);
        disk.Create("C:\\data\\Thumbs.db", false, kBoth);
        disk.Create("C:\\data\\docs\\EHTHUMBS.DB", false, kBoth);
        disk.Create("C:\\data\\docs\\AlbumArt_{0A1B}_Large.jpg", false, kBoth);
        disk.Create("C:\\data\\docs\\Icon\r", false, kBoth);
        disk.Create("C:\\$Recycle.Bin", true, kBoth);
        disk.Create("C:\\$Recycle.Bin\\S-1-5-21", true, kBoth);
        disk.Create("C:\\RECYCLER", true, kBoth);
        disk.Create("C:\\System Volume Information", true, kBoth);
        disk.Create("C:\\System Volume Information\\tracking.log", false, kBoth);
        disk.Create("C:\\pagefile.sys", false, kBoth);
        disk.Create("C:\\hiberfil.sys", false, kBoth);
        disk.Create("C:\\bootmgr", false, kBoth);
        disk.Create("C:\\Boot", true, kBoth);
        // Guarded places: the profile, and the Windows folder with a hidden item in it.
        disk.Create("C:\\windows", true);
        disk.Create("C:\\windows\\system32", true);
        disk.Create("C:\\windows\\Installer", true, kBoth);
        disk.Create("C:\\users", true);
        disk.Create("C:\\users\\owner", true);
        // A name that Windows would trim to reach a neighbour.
        disk.Create("C:\\data\\trailing.", true, kBoth);
        // Listed, each under a spelling of its own.
        for (const char* listed : {"C:\\data\\listed", "C:\\data\\aliased", "C:\\data\\b\\kept"})
            disk.Create(listed, true);
        disk.Create("C:\\data\\listed\\inner", true, kBoth); // out of sight with its hidden folder
        // Adding an item hides it on disk, as a later test checks, so the walk must leave these
        // three out by identity rather than by attributes.
        EXPECT_EQ(catalogue->AddItem("C:\\data\\listed", ItemFolder), Catalogue::AddResult::Added);
        EXPECT_EQ(catalogue->AddItem("X:\\DATA\\aliased", ItemFolder), Catalogue::AddResult::Added);
        EXPECT_EQ(catalogue->AddItem("C:\\link\\kept", ItemFolder), Catalogue::AddResult::Added);
    }

    // Another start: the catalogue loaded from the store, its records known by
    // their spellings until they are resolved.
    void Restart() {
        // The old catalogue is destroyed and a new one loaded from world.store, so tests after
        // this see only what was stored; the disk is the same object throughout.
        catalogue = std::make_unique<Catalogue>(world.store, disk);
        catalogue->LoadCatalogue();
    }
    // Passes the simulated disk for both of FindHiddenItems' disk parameters, and whichever
    // catalogue is current, so a Restart changes what counts as listed.
    HiddenItemSearch Find(const std::string& folder, Progress& progress = NoProgress()) {
        return FindHiddenItems(folder, disk, disk, *catalogue, progress);
    }

    // Declared before disk and catalogue, which both refer into it; members are initialised in
    // declaration order, so it must stay first.
    SimulatedWorld world;
    SimulatedDisk& disk = world.disk;
    std::unique_ptr<Catalogue> catalogue = std::make_unique<Catalogue>(world.store, disk);
};

} // namespace

TEST_F(HiddenItemFinderTest, FindsExactlyTheUsersUnlistedHiddenItems) {
    const HiddenItemSearch search = Find("C:\\");
    EXPECT_TRUE(search.folderRead);
    EXPECT_FALSE(search.stopped);
    EXPECT_EQ(search.unreadableFolders, 0);
    EXPECT_EQ(Sorted(PathsOf(search)), kUsersUnlisted);
}

TEST_F(HiddenItemFinderTest, ItemsListedUnderAnotherSpellingAreNotOfferedAfterARestart) {
    Restart(); // the records are known by their spellings: X:\DATA\ALIASED, C:\LINK\KEPT
    // The search starts at C:\data, so the profile's item is not among the results; the other six
    // of kUsersUnlisted remain.
    EXPECT_EQ(Sorted(PathsOf(Find("C:\\data"))),
              std::vector<std::string>({"C:\\data\\b\\x", "C:\\data\\docs\\old\\diary",
                                        "C:\\data\\HiddenOnly\\deeper", "C:\\data\\pagefile.sys",
                                        "C:\\data\\Private", "C:\\data\\secret.txt"}));
    // The listed items are hidden and were met: only their identity left them out.
    for (const char* listed : {"C:\\data\\listed", "C:\\data\\aliased", "C:\\data\\b\\kept"})
        EXPECT_TRUE(disk.Hidden(listed)) << listed;
}

// The results keep the spelling of the searched folder, with the drive letter in capitals and the
// trailing backslash not doubled.
TEST_F(HiddenItemFinderTest, FindsUnderTheSpellingOfTheFolderSearched) {
    Restart();
    // Drive X: is C: again; the link C:\LINK is the folder C:\DATA\B.
    EXPECT_EQ(PathsOf(Find("x:\\Data\\docs\\")),
              std::vector<std::string>({"X:\\Data\\docs\\old\\diary"}));
    // A link given as the starting folder is read, and what lies under it is reported under the
    // link's spelling.
    EXPECT_EQ(PathsOf(Find("C:\\link")), std::vector<std::string>({"C:\\link\\x"}));
    EXPECT_EQ(PathsOf(Find("X:\\data\\b")), std::vector<std::string>({"X:\\data\\b\\x"}));
}

// The pagefile outside a root is an ordinary user item, so it is reported with the file type.
TEST_F(HiddenItemFinderTest, ReportsFoldersAndFilesAsSuch) {
    std::map<std::string, int> types;
    for (const FoundItem& item : Find("C:\\data").found) types[item.path] = item.type;
    EXPECT_EQ(types["C:\\data\\Private"], ItemFolder);
    EXPECT_EQ(types["C:\\data\\secret.txt"], ItemFile);
    EXPECT_EQ(types["C:\\data\\pagefile.sys"], ItemFile);
}

TEST_F(HiddenItemFinderTest, EntersNoHiddenFolderNorWhatWindowsKeepsNorLinks) {
    Find("C:\\");
    // Folders carrying only one of the two bits are entered, and so is the guarded profile. Found
    // hidden folders, listed folders, the Windows folder and a name ending in a dot are not.
    for (const char* entered : {"C:\\", "C:\\DATA", "C:\\DATA\\DOCS\\OLD", "C:\\DATA\\HIDDENONLY",
                                "C:\\DATA\\B", "C:\\DATA\\PLAIN", "C:\\USERS", "C:\\USERS\\OWNER"})
        EXPECT_TRUE(WasListed(disk, entered)) << entered;
    for (const char* skipped :
         {"C:\\DATA\\PRIVATE", "C:\\DATA\\DOCS\\OLD\\DIARY", "C:\\DATA\\LISTED",
          "C:\\DATA\\B\\KEPT", "C:\\$RECYCLE.BIN", "C:\\RECYCLER", "C:\\SYSTEM VOLUME INFORMATION",
          "C:\\BOOT", "C:\\WINDOWS", "C:\\DATA\\TRAILING."})
        EXPECT_FALSE(WasListed(disk, skipped)) << skipped;
    std::vector<std::string> objects;
    for (const std::string& folder : disk.Listed()) {
        // rfind with position 0 returns 0 only for a prefix, so any folder read under the link's
        // name, in any case, fails here.
        EXPECT_NE(Upper(folder).rfind("C:\\LINK", 0), 0u) << "entered the link: " << folder;
        objects.push_back(SimulatedDisk::ObjectOf(folder));
    }
    std::sort(objects.begin(), objects.end());
    // Adjacent equal keys after sorting would mean one folder was read under two spellings, such
    // as through drive X: or the link.
    EXPECT_EQ(std::adjacent_find(objects.begin(), objects.end()), objects.end())
        << "a folder read twice";
}

// The profile is searched although guarded, while inside the Windows folder nothing is reported.
TEST_F(HiddenItemFinderTest, WhatTheUserHidInsideTheProfileIsFoundAndNothingInsideWindows) {
    EXPECT_EQ(PathsOf(Find("C:\\users\\owner")),
              std::vector<std::string>({"C:\\users\\owner\\mine"}));
    EXPECT_TRUE(Find("C:\\windows").found.empty());
    // Only the starting folder is read, so the Windows folder is the last one listed and its
    // hidden Installer folder is never reached.
    EXPECT_EQ(disk.Listed().back(), "C:\\windows") << "entered a folder inside the Windows folder";
}

TEST_F(HiddenItemFinderTest, TellsTheNamesWindowsKeepsHidden) {
    struct Case {
        const char* name;
        bool atRoot;
        bool kept;
    };
    // The root flag decides the cases for the pagefile and the boot manager, and a plain Boot
    // folder is not kept. Names match in any case, "Icon" counts only with its carriage return,
    // desktop.ini must be the whole name, and an empty name is not kept.
    const Case cases[] = {
        {"$Recycle.Bin", false, true},
        {"$RECYCLE.BIN", true, true},
        {"recycler", false, true},
        {"RECYCLED", false, true},
        {"System Volume Information", false, true},
        {"DESKTOP.INI", false, true},
        {"thumbs.db", false, true},
        {"ehthumbs_vista.db", false, true},
        {"AlbumArtSmall.jpg", false, true},
        {"AlbumArt_{00}_Large.JPG", false, true},
        {"AlbumArt.png", false, false},
        {"Icon\r", false, true},
        {"Icon", false, false},
        {"NTUSER.DAT", false, true},
        {"ntuser.dat.LOG1", false, true},
        {"NTUSER.DAT{53b39e88-18c4-11ea-a811-000d3aa4692b}.TM.blf", false, true},
        {"ntuser.ini", false, true},
        {"UsrClass.dat", false, true},
        {"INetCache", false, true},
        {"pagefile.sys", true, true},
        {"pagefile.sys", false, false},
        {"BOOTMGR", true, true},
        {"Boot", false, false},
        {"$WINDOWS.~BT", true, true},
        {"desktop.ini.txt", false, false},
        {"my desktop.ini", false, false},
        {"", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsKeptHiddenBySystem(c.name, c.atRoot), c.kept)
            << c.name << (c.atRoot ? " at a root" : "");
}

// The two refused folders hold the diary and the deeper folder, so of the six items under C:\data
// four are found: b\x, the pagefile, Private and secret.txt.
TEST_F(HiddenItemFinderTest, FoldersThatCannotBeReadAreCountedAndTheRestIsSearched) {
    disk.RefuseListing("C:\\data\\docs");
    disk.RefuseListing("C:\\data\\HiddenOnly");
    const HiddenItemSearch search = Find("C:\\data");
    EXPECT_TRUE(search.folderRead);
    EXPECT_EQ(search.unreadableFolders, 2);
    EXPECT_EQ(search.found.size(), 4u);

    // Refusing the starting folder itself leaves folderRead false rather than counting it as
    // unreadable.
    disk.RefuseListing("C:\\data");
    const HiddenItemSearch refused = Find("C:\\data");
    EXPECT_FALSE(refused.folderRead);
    EXPECT_TRUE(refused.found.empty());
    // A relative, drive-relative or rootless path, a missing folder, a file, a name ending in a
    // dot and a device name each read nothing.
    for (const char* unusable : {"data", "C:data", "\\data", "C:\\missing", "C:\\data\\secret.txt",
                                 "C:\\data\\trailing.", "C:\\NUL"}) {
        const HiddenItemSearch search = Find(unusable);
        EXPECT_FALSE(search.folderRead) << unusable;
        EXPECT_TRUE(search.found.empty()) << unusable;
    }
}

// While plugged, the drive's root is searched like any other; once unplugged, the start is not
// read.
TEST_F(HiddenItemFinderTest, AnUnpluggedDriveIsNotRead) {
    disk.Create("R:\\away", true, kBoth);
    EXPECT_EQ(PathsOf(Find("R:\\")), std::vector<std::string>({"R:\\away"}));
    disk.Unplug();
    EXPECT_FALSE(Find("R:\\").folderRead);
}

TEST_F(HiddenItemFinderTest, FoldersTooDeepForARecordAreNotEntered) {
    std::string folder = "C:\\deep";
    disk.Create(folder, true);
    // Stops once another "\d" would pass kMaxPathLength, so no folder made here is longer than the
    // limit.
    while (folder.size() + 2 <= kMaxPathLength) {
        folder += "\\d";
        disk.Create(folder, true);
    }
    // The longest path a record holds, and one longer.
    const std::string fits = folder.substr(0, kMaxPathLength - 2) + "\\x";
    disk.Create(fits, false, kBoth);
    disk.Create(folder + "\\y", false, kBoth);
    const HiddenItemSearch search = Find("C:\\deep");
    EXPECT_EQ(PathsOf(search), std::vector<std::string>({fits}));
    EXPECT_EQ(fits.size(), kMaxPathLength);
    EXPECT_FALSE(WasListed(disk, SimulatedDisk::ObjectOf(folder)));
}

TEST_F(HiddenItemFinderTest, StoppedItReturnsWhatItFoundSoFar) {
    // A count no search reaches, so this run measures the steps of a whole search.
    StopAfter all(1000000);
    const size_t everything = Find("C:\\", all).found.size();
    ASSERT_GT(all.steps, 4);
    // Each shorter limit must end the search after exactly that many steps, report it stopped, and
    // keep what it found so far.
    for (int steps = 1; steps < all.steps; ++steps) {
        StopAfter progress(steps);
        const HiddenItemSearch search = Find("C:\\", progress);
        EXPECT_TRUE(search.stopped) << steps;
        EXPECT_EQ(progress.steps, steps);
        EXPECT_LE(search.found.size(), everything);
    }
    // With all.steps + 1, m_left is still 1 after the last step, so every call returns true and
    // the search ends unstopped.
    StopAfter progress(all.steps + 1);
    EXPECT_FALSE(Find("C:\\", progress).stopped);
}

// After Restart the records are as loaded; a search must write nothing to the disk attributes, the
// registry or the flushed copy, and add no rows.
TEST_F(HiddenItemFinderTest, TheSearchChangesNothing) {
    Restart();
    const auto objects = disk.Objects();
    const auto values = world.registry.Values();
    const std::string copy = world.copy.Flushed();
    Find("C:\\");
    EXPECT_EQ(disk.Objects(), objects);
    EXPECT_EQ(world.registry.Values(), values);
    EXPECT_EQ(world.copy.Flushed(), copy);
    EXPECT_EQ(catalogue->ItemCount(), 3);
}

// The found paths go through AddItems in the order found, landing as rows 3 onwards; after a
// Restart those rows remain and a new search finds nothing, since each is now listed.
TEST_F(HiddenItemFinderTest, FoundItemsAddedAsDropsAddThemAreListedHidden) {
    const std::vector<std::string> found = PathsOf(Find("C:\\"));
    const Catalogue::MergeOutcome outcome = catalogue->AddItems(found);
    EXPECT_TRUE(outcome.unreachable.empty());
    EXPECT_FALSE(outcome.storeFailed);
    const int count = 3 + static_cast<int>(found.size());
    ASSERT_EQ(catalogue->ItemCount(), count);
    for (int row = 3; row < count; ++row) {
        const ItemRecord& record = *catalogue->RecordAt(row);
        EXPECT_EQ(record.path, found[row - 3]);
        EXPECT_EQ(record.state, ItemHidden);
        // The expected type is read back from the disk, so a folder found must be stored as a
        // folder.
        EXPECT_EQ(record.type, IsFolder(disk, record.path) ? ItemFolder : ItemFile);
        EXPECT_TRUE(disk.Hidden(record.path));
    }
    Restart();
    EXPECT_EQ(catalogue->ItemCount(), count);
    EXPECT_TRUE(Find("C:\\").found.empty()) << "found again once listed";
}

TEST_F(HiddenItemFinderTest, FoundItemsShownAreVisibleAndStayUnlisted) {
    // The 0x1 bit is kept apart from the two hidden bits, to check that showing clears only those
    // two.
    disk.Create("C:\\data\\readonly.txt", false, kBoth | 0x1);
    disk.Create("R:\\away", true, kBoth);
    std::vector<std::string> found = PathsOf(Find("C:\\data"));
    const std::vector<std::string> rAway = PathsOf(Find("R:\\"));
    found.insert(found.end(), rAway.begin(), rAway.end());
    const auto values = world.registry.Values();
    // R:\away was found while the drive was plugged, so showing it now fails and it is the only
    // path returned.
    disk.Unplug();

    const std::vector<std::string> failed = ShowFoundItems(found, disk);
    EXPECT_EQ(failed, std::vector<std::string>({"R:\\away"}));
    for (const std::string& path : found) {
        if (path == "R:\\away") continue;
        std::uint32_t attributes = 0;
        ASSERT_TRUE(disk.ReadAttributes(path, attributes)) << path;
        EXPECT_EQ(attributes & kHiddenBits, 0u) << path;
    }
    std::uint32_t attributes = 0;
    disk.ReadAttributes("C:\\data\\readonly.txt", attributes);
    EXPECT_EQ(attributes & 0x1, 0x1u) << "showing changes only the two bits";
    EXPECT_EQ(world.registry.Values(), values);
    EXPECT_EQ(catalogue->ItemCount(), 3);
    // What was out of sight inside a shown folder comes into the search.
    EXPECT_EQ(PathsOf(Find("C:\\data")),
              std::vector<std::string>({"C:\\data\\Private\\inner.txt"}));
}

TEST_F(HiddenItemFinderTest, ShowingStopsWhenAsked) {
    const std::vector<std::string> found = PathsOf(Find("C:\\data"));
    ASSERT_GT(found.size(), 2u);
    // StopAfter(2) answers false on its second step, so only the first two items are shown; a stop
    // is not a failure, so nothing is returned.
    StopAfter progress(2);
    EXPECT_TRUE(ShowFoundItems(found, disk, progress).empty());
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(disk.Hidden(found[i]), i >= 2) << found[i];
}
