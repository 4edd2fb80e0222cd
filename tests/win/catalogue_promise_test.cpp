// The catalogue's promise: every item hidden on disk is in the stored catalogue,
// under one spelling of its path; places that must stay visible are never hidden;
// an item leaves only when visible or provably gone; store failures leave the disk
// as the store says.
#include "catalogue/item_disk_win.h"
#include "catalogue/item_path.h"
#include "catalogue/path_scramble.h"
#include "catalogue/stored_catalogue.h"
#include "catalogue_fixture.h"

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// Changes only the ASCII letters A to Z, so the result differs from the original path in case
// alone.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return text;
}

// Turns every backslash into a forward slash, giving another spelling of the same path.
std::string Slashed(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

// Builds a backup entry with a fixed date text. By default it asks for a hidden folder; callers
// pass other states to test how merging treats them.
BackupEntry Entry(const std::string& path, int state = ItemHidden, int type = ItemFolder) {
    return {path, "1:2:2026 3:4", type, state};
}

// The identity keys of the paths stored now.
std::set<std::string> StoredKeys() {
    // Compares by IdentityKey rather than by text, so an item stored under any spelling counts as
    // stored.
    std::set<std::string> keys;
    for (const auto& [number, record] : ReadStoredRecords())
        keys.insert(SystemItemDisk().IdentityKey(record.first));
    return keys;
}

// Items directly in `folder` whose hidden or system bit is set.
std::vector<std::string> HiddenChildren(const std::string& folder) {
    std::vector<std::string> hidden;
    for (const WIN32_FIND_DATAA& entry : FolderEntries(folder))
        if (entry.dwFileAttributes & kHiddenBits) hidden.push_back(folder + "\\" + entry.cFileName);
    return hidden;
}

class PromiseTest : public CatalogueTest {};

} // namespace

// Adds the folder once, then tries ten other spellings. AddItem and FindRecord must each recognise
// every one of them as the same record.
TEST_F(PromiseTest, EverySpellingOfAnItemIsOneRow) {
    const std::string data = folder.Folder("Data");
    const std::string parent = folder.Path();
    ASSERT_EQ(catalogue.AddItem(data, ItemFolder), Catalogue::AddResult::Added);
    const std::string spellings[] = {
        Lower(data),
        Upper(data),
        data + "\\",
        data + "/",
        Slashed(data),
        parent + "\\.\\Data",
        parent + "\\x\\..\\Data",
        parent + "\\\\Data",
        "\\\\?\\" + data,
        "\\\\?\\" + Lower(data) + "\\",
    };
    for (const std::string& spelling : spellings) {
        EXPECT_EQ(catalogue.AddItem(spelling, ItemFolder), Catalogue::AddResult::AlreadyListed)
            << spelling;
        EXPECT_EQ(catalogue.FindRecord(spelling), catalogue.RecordAt(0)) << spelling;
    }
    // Restoring any spelling as shown neither adds a row nor shows the folder.
    std::vector<BackupEntry> entries;
    for (const std::string& spelling : spellings) entries.push_back(Entry(spelling, ItemShown));
    // Every entry asks for the folder shown, but the folder is already listed as hidden. The merge
    // must not add a row, change its state or store a second record.
    const Catalogue::MergeOutcome outcome = catalogue.MergeItems(entries);
    EXPECT_TRUE(outcome.unreachable.empty());
    EXPECT_EQ(catalogue.ItemCount(), 1);
    EXPECT_EQ(Rows()[0].state, "Hide");
    EXPECT_EQ(VisibilityOf(data) & kHiddenBits, kHiddenBits);
    EXPECT_EQ(Stored().size(), 1u);
}

// Three records name one folder under different spellings. Only record 0 survives, keeping its
// hidden state and date, and its path is rewritten in canonical form.
TEST_F(PromiseTest, LoadingKeepsTheFirstRecordOfAnItemInItsCanonicalSpelling) {
    const std::string data = folder.Folder("Data");
    WriteCatalogueValue("VNS_0", Scrambled(Slashed(Lower(data)) + "/"));
    WriteCatalogueValue("VNT_0", "0,0,1:1:2026 1:1");
    WriteCatalogueValue("VNS_1", Scrambled(data));
    WriteCatalogueValue("VNT_1", "0,1,2:2:2026 2:2");
    WriteCatalogueValue("VNS_2", Scrambled(data + "\\"));
    WriteCatalogueValue("VNT_2", "0,1,3:3:2026 3:3");
    catalogue.LoadCatalogue();
    catalogue.ApplyStates();

    // For a folder created as C:\Temp\Data, this gives C:\temp\data.
    std::string canonical = Lower(data);
    canonical[0] = data[0]; // the drive letter in capitals
    ASSERT_EQ(Rows(), (std::vector<Row>{{canonical, "Folder", "Hide", "1:1:2026 1:1"}}));
    EXPECT_EQ(VisibilityOf(data) & kHiddenBits, kHiddenBits) << "the first record's state applies";
    std::map<int, std::pair<std::string, std::string>> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, canonical);
    EXPECT_EQ(stored[0].second, "0,0,1:1:2026 1:1");
    // Two values remain, the path and state of record 0; the values of records 1 and 2 were
    // deleted from the key.
    EXPECT_EQ(ReadCatalogueKey().size(), 2u);
}

// Paths that depend on the current folder would name another item at each start.
TEST_F(PromiseTest, PathsThatAreNotFullAreRefusedAndNeverApplied) {
    const std::string inside = folder.Folder("inside");
    // With the current folder inside the temporary tree, '.', '..' and 'inside' would each resolve
    // to a real item. Refusing them shows that the check is about the form of the path, not
    // whether the item exists.
    ASSERT_TRUE(SetCurrentDirectoryA(inside.c_str()));
    // Includes a bare drive, a drive-relative path and a root-relative path, which name different
    // places depending on the current folder or drive.
    const std::string relative[] = {".", "..", "Z:", "\\", "foo\\bar", "inside", "C:inside"};
    for (const std::string& path : relative)
        EXPECT_EQ(catalogue.AddItem(path, ItemFolder), Catalogue::AddResult::NotAFullPath) << path;
    std::vector<BackupEntry> entries;
    for (const std::string& path : relative) entries.push_back(Entry(path));
    EXPECT_EQ(catalogue.MergeItems(entries).unreachable.size(), std::size(relative));
    EXPECT_EQ(catalogue.ItemCount(), 0);
    EXPECT_TRUE(Stored().empty());

    // Stored by some other means: listed, never applied, removable.
    WriteCatalogueValue("VNS_0", Scrambled("."));
    WriteCatalogueValue("VNT_0", "0,0,1:1:2026 1:1");
    WriteCatalogueValue("VNS_1", Scrambled(".."));
    WriteCatalogueValue("VNT_1", "0,1,1:1:2026 1:1");
    // A second catalogue over the same store loads the two hand-written records: '.' as hidden and
    // '..' as shown.
    ListHost loadedHost;
    Catalogue loaded(store, SystemItemDisk());
    loadedHost.list.SetSource(&loaded);
    loaded.LoadCatalogue();
    loaded.ApplyStates();
    ASSERT_EQ(loaded.ItemCount(), 2);
    // Row 1 is '..', stored shown, and row 0 is '.', stored hidden. Changing either must fail at
    // the disk step rather than resolve against the current folder.
    EXPECT_EQ(loaded.HideItem(1), Catalogue::ChangeResult::DiskFailed);
    EXPECT_EQ(loaded.ShowItem(0), Catalogue::ChangeResult::DiskFailed);
    EXPECT_FALSE(loaded.HideAll().allChanged);
    EXPECT_EQ(loaded.RemoveItem(0), Catalogue::ChangeResult::Changed);
    EXPECT_EQ(loaded.ItemCount(), 1);
    // Here '.' and '..' would resolve to these two folders, and neither was touched.
    EXPECT_EQ(VisibilityOf(inside), 0u);
    EXPECT_EQ(VisibilityOf(folder.Path()), 0u);
    EXPECT_TRUE(HiddenChildren(folder.Path()).empty());
    SetCurrentDirectoryA("C:\\");
}

TEST_F(PromiseTest, PlacesThatMustStayVisibleAreRefusedAndNeverHidden) {
    char windows[MAX_PATH] = {}, system[MAX_PATH] = {}, profile[MAX_PATH] = {}, self[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    GetSystemDirectoryA(system, MAX_PATH);
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROFILE, nullptr, 0, profile)));
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string selfPath = self;
    // Drive roots, the Windows and system folders, one folder under Windows, the user profile, the
    // profile's parent reached through '..', and the running test program and its folder.
    const std::string places[] = {
        "C:\\",
        "C:\\.",
        "Z:\\",
        windows,
        std::string(windows) + "\\Fonts",
        system,
        Lower(system) + "\\",
        profile,
        std::string(profile) + "\\..",
        selfPath,
        selfPath.substr(0, selfPath.find_last_of('\\')),
    };
    std::map<std::string, DWORD> before;
    for (const std::string& place : places) before[place] = Attributes(place);
    for (const std::string& place : places)
        EXPECT_EQ(catalogue.AddItem(place, ItemFolder), Catalogue::AddResult::Guarded) << place;
    std::vector<BackupEntry> entries;
    for (const std::string& place : places) entries.push_back(Entry(place));
    const Catalogue::MergeOutcome outcome = catalogue.MergeItems(entries);
    EXPECT_EQ(outcome.guarded.size(), std::size(places));
    EXPECT_EQ(catalogue.ItemCount(), 0);

    // Stored by an earlier version: listed, but never hidden at a start.
    WriteCatalogueValue("VNS_0", Scrambled(profile));
    WriteCatalogueValue("VNT_0", "0,0,1:1:2026 1:1");
    // Once loaded, the profile stored as hidden is listed, but ApplyStates must leave its
    // attributes alone.
    catalogue.LoadCatalogue();
    catalogue.ApplyStates();
    EXPECT_EQ(catalogue.ItemCount(), 1);
    for (const std::string& place : places) EXPECT_EQ(Attributes(place), before[place]) << place;
    // HideAll counts the profile as done because its record is already hidden, and does not write
    // to it.
    EXPECT_EQ(catalogue.HideAll().allChanged, true) << "a listed hidden item is not hidden again";
    EXPECT_EQ(Attributes(profile), before[profile]);
}

// Drive R: of the test prefix is a folder that the test moves away and back, as a
// user unplugs a stick and plugs it in again.
TEST_F(PromiseTest, AnItemThatCannotBeReachedStaysListedUntilItIsVisibleOrGone) {
    const char* drive = std::getenv("VARN_REMOVABLE_DRIVE_FOLDER");
    if (!drive) GTEST_SKIP() << "run through tools/wine-run.sh, which maps drive R:";
    const std::string plugged = drive, unplugged = plugged + ".away";
    const std::string onDrive = "R:\\stick";
    CreateDirectoryA((plugged + "\\stick").c_str(), nullptr);
    ASSERT_EQ(catalogue.AddItem(onDrive, ItemFolder), Catalogue::AddResult::Added);
    const std::string gone = folder.Folder("gone"), parentGone = folder.Folder("parent");
    const std::string inParent = parentGone + "\\child";
    CreateDirectoryA(inParent.c_str(), nullptr);
    catalogue.AddItem(gone, ItemFolder);
    catalogue.AddItem(inParent, ItemFolder);
    ASSERT_EQ(catalogue.ItemCount(), 3);

    ASSERT_TRUE(MoveFileA(plugged.c_str(), unplugged.c_str()));
    // With the drive gone, the item cannot be made visible, so removal fails and the row stays.
    EXPECT_EQ(catalogue.RemoveItem(0), Catalogue::ChangeResult::DiskFailed);
    EXPECT_EQ(catalogue.ItemCount(), 3);

    // Children go before parents, since a folder must be empty before it can be removed. Each one
    // first loses the bits the catalogue set.
    for (const std::string& path : {inParent, parentGone, gone}) {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveDirectoryA(path.c_str());
    }
    // RemoveAll drops the two items that are gone but keeps the unreachable one, so it reports
    // that not every item changed.
    EXPECT_FALSE(catalogue.RemoveAll().allChanged) << "the unplugged item stays";
    ASSERT_EQ(Rows(), (std::vector<Row>{{onDrive, "Folder", "Hide", Rows()[0].date}}));
    EXPECT_EQ(Stored().size(), 1u);

    // Once the drive is plugged back in, the folder is still hidden. Removal now shows it and
    // deletes its record.
    ASSERT_TRUE(MoveFileA(unplugged.c_str(), plugged.c_str()));
    EXPECT_EQ(VisibilityOf(onDrive) & kHiddenBits, kHiddenBits);
    EXPECT_EQ(catalogue.RemoveItem(0), Catalogue::ChangeResult::Changed);
    EXPECT_EQ(VisibilityOf(onDrive), 0u);
    EXPECT_TRUE(Stored().empty());
    RemoveDirectoryA((plugged + "\\stick").c_str());
}

// State fields other than 0 and 1, here 2 and -1, load as hidden and are stored back as the plain
// hidden value.
TEST_F(PromiseTest, StateValuesAndEntriesThatAreNotHiddenOrShown) {
    const std::string a = folder.Folder("a"), b = folder.Folder("b");
    WriteCatalogueValue("VNS_0", Scrambled(a));
    WriteCatalogueValue("VNT_0", "0,2,1:1:2026 1:1");
    WriteCatalogueValue("VNS_1", Scrambled(b));
    WriteCatalogueValue("VNT_1", "0,-1,1:1:2026 1:1");
    catalogue.LoadCatalogue();
    catalogue.ApplyStates();
    EXPECT_EQ(Rows()[0].state, "Hide");
    EXPECT_EQ(Rows()[1].state, "Hide");
    EXPECT_EQ(VisibilityOf(a) & kHiddenBits, kHiddenBits);
    EXPECT_EQ(Stored()[0].second, "0,0,1:1:2026 1:1");
    EXPECT_EQ(Stored()[1].second, "0,0,1:1:2026 1:1");

    const std::string c = folder.Folder("c");
    // Three entries for folder c: one with state 2, one with the path followed by a NUL and 'x',
    // and one with a NUL inserted at index 3. Each is refused as unreachable, and c is neither
    // listed nor hidden.
    const Catalogue::MergeOutcome outcome = catalogue.MergeItems(
        {Entry(c, 2), Entry(c + std::string("\0x", 2)), Entry(std::string(c).insert(3, 1, '\0'))});
    EXPECT_EQ(outcome.unreachable.size(), 3u);
    EXPECT_EQ(catalogue.ItemCount(), 2);
    EXPECT_EQ(VisibilityOf(c), 0u);
}

namespace {
// The real store, made to fail on demand.
class FailingStore : public CatalogueStore {
public:
    // Reads always go to the registry. While failWrites is set, each write or delete returns false
    // without reaching the registry.
    bool ReadAll(StoredRecords& records) override { return m_real.ReadAll(records); }
    bool WriteRecords(int first, const std::vector<StoredRecordText>& records) override {
        return !failWrites && m_real.WriteRecords(first, records);
    }
    bool WriteStates(const std::vector<std::pair<int, std::string>>& states) override {
        return !failWrites && m_real.WriteStates(states);
    }
    bool DeleteValues(const std::vector<std::string>& names) override {
        return !failWrites && m_real.DeleteValues(names);
    }
    bool failWrites = false;

private:
    RegistryCatalogueStore m_real;
};
} // namespace

TEST_F(PromiseTest, WhenTheStoreFailsTheDiskKeepsWhatTheStoreSays) {
    const std::string hidden = folder.Folder("hidden"), shown = folder.File("shown.txt");
    catalogue.AddItem(hidden, ItemFolder);
    catalogue.AddItem(shown, ItemFile);
    ASSERT_EQ(catalogue.ShowItem(1), Catalogue::ChangeResult::Changed);
    const std::map<std::string, std::string> before = ReadCatalogueKey();

    DeleteCatalogueKey(); // the catalogue only opens the key: every write fails
    const std::string fresh = folder.Folder("fresh");
    // Each change below reports the store failure. The checks that follow show that the disk and
    // the rows still match the last stored states.
    EXPECT_EQ(catalogue.AddItem(fresh, ItemFolder), Catalogue::AddResult::StoreFailed);
    EXPECT_EQ(catalogue.HideItem(1), Catalogue::ChangeResult::StoreFailed);
    EXPECT_EQ(catalogue.ShowItem(0), Catalogue::ChangeResult::StoreFailed);
    EXPECT_FALSE(catalogue.HideAll().stored);
    EXPECT_FALSE(catalogue.ShowAll().stored);
    EXPECT_EQ(catalogue.RemoveItem(0), Catalogue::ChangeResult::StoreFailed);
    EXPECT_TRUE(catalogue.MergeItems({Entry(fresh)}).storeFailed);
    // The folder fresh was never hidden, the shown file was not hidden, and the hidden folder was
    // not shown.
    EXPECT_EQ(VisibilityOf(fresh), 0u);
    EXPECT_EQ(VisibilityOf(shown), 0u);
    EXPECT_EQ(VisibilityOf(hidden) & kHiddenBits, kHiddenBits);
    EXPECT_EQ((std::vector<std::string>{Rows()[0].state, Rows()[1].state}),
              (std::vector<std::string>{"Hide", "Show"}));

    // The key back: the next change stores the whole catalogue again first.
    ResetCatalogueKey();
    // The key is back but empty. One successful change stores both records again: row 0's path and
    // row 1's new state, a hidden file.
    EXPECT_EQ(catalogue.HideItem(1), Catalogue::ChangeResult::Changed);
    std::map<int, std::pair<std::string, std::string>> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].first, hidden);
    EXPECT_EQ(stored[1].second.substr(0, 4), "1,0,");
    (void)before;
}

TEST_F(PromiseTest, AShowThatCannotBeStoredIsUndoneOnDisk) {
    FailingStore failing;
    ListHost failingHost;
    Catalogue guarded(failing, SystemItemDisk());
    failingHost.list.SetSource(&guarded);
    const std::string a = folder.Folder("a"), b = folder.Folder("b");
    guarded.AddItem(a, ItemFolder);
    guarded.AddItem(b, ItemFolder);
    // Writes fail only from here on, after both folders were added and stored as hidden. The show,
    // ShowAll and RemoveAll below must each leave folder a hidden, as stored.
    failing.failWrites = true;
    EXPECT_EQ(guarded.ShowItem(0), Catalogue::ChangeResult::StoreFailed);
    EXPECT_FALSE(guarded.ShowAll().stored);
    EXPECT_FALSE(guarded.RemoveAll().stored);
    EXPECT_EQ(VisibilityOf(a) & kHiddenBits, kHiddenBits) << "shown, but stored as hidden";
    failing.failWrites = false;
    EXPECT_EQ(guarded.ShowItem(0), Catalogue::ChangeResult::Changed);
    EXPECT_EQ(VisibilityOf(a), 0u);
}

namespace {
// Checks at every store call that each hidden item in `folder` is stored.
class PromiseWatchingStore : public CatalogueStore {
public:
    // Check runs before each write or delete reaches the registry. It therefore compares the disk,
    // as changed so far, against the store as it stood before that call.
    explicit PromiseWatchingStore(std::string folder) : m_folder(std::move(folder)) {}
    bool ReadAll(StoredRecords& records) override { return m_real.ReadAll(records); }
    bool WriteRecords(int first, const std::vector<StoredRecordText>& records) override {
        Check();
        return m_real.WriteRecords(first, records);
    }
    bool WriteStates(const std::vector<std::pair<int, std::string>>& states) override {
        Check();
        return m_real.WriteStates(states);
    }
    bool DeleteValues(const std::vector<std::string>& names) override {
        Check();
        return m_real.DeleteValues(names);
    }
    // Counts its runs and flags every hidden item directly in m_folder whose identity key matches
    // no stored path.
    void Check() {
        ++checks;
        const std::set<std::string> keys = StoredKeys();
        for (const std::string& path : HiddenChildren(m_folder))
            EXPECT_TRUE(keys.count(SystemItemDisk().IdentityKey(path)))
                << path << " hidden but not stored";
    }
    int checks = 0;

private:
    std::string m_folder;
    RegistryCatalogueStore m_real;
};
} // namespace

TEST_F(PromiseTest, EveryHiddenItemIsStoredAtEveryStep) {
    // Watches the whole temporary folder, so every folder created below is checked at every store
    // call.
    PromiseWatchingStore watching(folder.Path());
    ListHost watchedHost;
    Catalogue watched(watching, SystemItemDisk());
    watchedHost.list.SetSource(&watched);
    std::vector<BackupEntry> entries;
    // 150 folders, each with the int from i % 3 == 0 as its state: 1 for r0, r3, r6 and so on, 0
    // for the rest. One missing path is added after them.
    for (int i = 0; i < 150; ++i)
        entries.push_back(Entry(folder.Folder("r" + std::to_string(i)), i % 3 == 0));
    entries.push_back(Entry(folder.Missing("away")));
    EXPECT_EQ(watched.MergeItems(entries).unreachable.size(), 1u);
    watched.ShowAll();
    watched.HideAll();
    watched.AddItem(folder.Folder("added"), ItemFolder);
    watched.RemoveItem(3);
    watched.Clear();
    watched.LoadCatalogue();
    watched.ApplyStates();
    // A last check after ApplyStates, which may not have called the store at all.
    watching.Check();
    EXPECT_GT(watching.checks, 6);
    // 150 merged, plus one added, minus one removed, gives the 150 records the reload finds.
    EXPECT_EQ(watched.ItemCount(), 150);
}
