// The catalogue against the real registry, real files and a real list view.
#include "catalogue_fixture.h"
#include "catalogue/path_scramble.h"
#include "catalogue/stored_values.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

// Each case resets the key, writes values in the listed order and loads a fresh catalogue. Rows
// must come out in record-number order whatever the written order, and the store must then hold
// exactly those rows under numbers 0 upward.
TEST_F(CatalogueTest, LoadsSeededValuesWhateverTheirOrderAndNumbering) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> values; // written in this order
        std::vector<Row> rows;
    };
    // The path c holds non-ASCII UTF-8 bytes, so it must come back from scrambling and loading
    // unchanged.
    const std::string a = "C:\\Alpha", b = "D:\\Beta dir",
                      c = "E:\\Gr\xc3\xb6\xc3\x9f"
                          "e";
    // Numbers past nine are ordered as numbers (2, 7, 10), not as text, where VNS_10 sorts before
    // VNS_2. A path repeated under a later number is dropped, and the first record's state is
    // kept. A path value with no state value loads as a hidden folder with an empty date. A state
    // value with no path, a 600-character path value and the VNS_1234567 name give no row.
    const Case cases[] = {
        {"path before state",
         {{"VNS_0", Scrambled(a)},
          {"VNT_0", "0,0,5:12:2026 22:7"},
          {"VNS_1", Scrambled(b)},
          {"VNT_1", "1,1,6:12:2026 9:5"}},
         {{a, "Folder", "Hide", "5:12:2026 22:7"}, {b, "File", "Show", "6:12:2026 9:5"}}},
        {"state before path, password among them",
         {{"VNT_1", "1,1,6:12:2026 9:5"},
          {"VNO", "secret"},
          {"VNT_0", "1,0,5:12:2026 22:7"},
          {"VNS_1", Scrambled(b)},
          {"VNS_0", Scrambled(a)}},
         {{a, "File", "Hide", "5:12:2026 22:7"}, {b, "File", "Show", "6:12:2026 9:5"}}},
        {"gaps and numbers past nine",
         {{"VNS_10", Scrambled(c)},
          {"VNT_10", "0,1,1:1:2027 0:0"},
          {"VNS_2", Scrambled(a)},
          {"VNT_2", "0,0,2:2:2026 2:2"},
          {"VNS_7", Scrambled(b)},
          {"VNT_7", "1,0,3:3:2026 3:3"}},
         {{a, "Folder", "Hide", "2:2:2026 2:2"},
          {b, "File", "Hide", "3:3:2026 3:3"},
          {c, "Folder", "Show", "1:1:2027 0:0"}}},
        {"one path under two numbers",
         {{"VNS_0", Scrambled(a)},
          {"VNT_0", "0,0,1:1:2026 1:1"},
          {"VNS_1", Scrambled(a)},
          {"VNT_1", "0,1,2:2:2026 2:2"},
          {"VNS_2", Scrambled(b)},
          {"VNT_2", "0,1,3:3:2026 3:3"}},
         {{a, "Folder", "Hide", "1:1:2026 1:1"}, {b, "Folder", "Show", "3:3:2026 3:3"}}},
        {"only the password", {{"VNO", "secret"}}, {}},
        {"a stray long name and a large value",
         {{"VNS_1234567", Scrambled(c)},
          {"VNS_0", Scrambled(a)},
          {"VNT_0", "0,1,1:1:2026 1:1"},
          {"VNS_1", std::string(600, 'x')},
          {"VNS_2", Scrambled(b)},
          {"VNT_2", "1,1,2:2:2026 2:2"}},
         {{a, "Folder", "Show", "1:1:2026 1:1"}, {b, "File", "Show", "2:2:2026 2:2"}}},
        {"half records",
         {{"VNS_0", Scrambled(a)},
          {"VNT_1", "1,1,2:2:2026 2:2"},
          {"VNS_2", Scrambled(b)},
          {"VNT_2", "1,1,3:3:2026 3:3"}},
         {{a, "Folder", "Hide", ""}, {b, "File", "Show", "3:3:2026 3:3"}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // SetUp clears the key only once per test, so each case clears it itself.
        ResetCatalogueKey();
        for (const auto& [name, text] : testCase.values) WriteCatalogueValue(name, text);
        ListHost rowsHost;
        // Each case gets a new catalogue and list, so no rows carry over from the one before.
        Catalogue loaded(store, SystemItemDisk());
        rowsHost.list.SetSource(&loaded);
        loaded.LoadCatalogue();
        loaded.ApplyStates();
        ASSERT_EQ(loaded.ItemCount(), static_cast<int>(testCase.rows.size()));
        for (int i = 0; i < loaded.ItemCount(); ++i) {
            Row row{rowsHost.list.GetItemText(i, 0), rowsHost.list.GetItemText(i, 1),
                    rowsHost.list.GetItemText(i, 2), rowsHost.list.GetItemText(i, 3)};
            EXPECT_EQ(row, testCase.rows[i]);
        }
        // Stored numbers equal rows after the load, whatever was found.
        std::map<int, std::pair<std::string, std::string>> stored = Stored();
        // Loading renumbers the records: gaps close, duplicates and state values without a path
        // go, and record i holds row i.
        ASSERT_EQ(stored.size(), testCase.rows.size());
        for (int i = 0; i < loaded.ItemCount(); ++i) {
            EXPECT_EQ(stored[i].first, testCase.rows[i].path);
            // FormatStateValue builds the expected text from the row's file flag, shown flag and
            // date column.
            EXPECT_EQ(stored[i].second,
                      FormatStateValue(testCase.rows[i].type == "File",
                                       testCase.rows[i].state == "Show", testCase.rows[i].date));
        }
        std::map<std::string, std::string> key = ReadCatalogueKey();
        // Only the case that writes VNS_1234567 first checks that this value still exists after
        // the load.
        if (testCase.values.front().first == "VNS_1234567") {
            EXPECT_EQ(key.count("VNS_1234567"), 1u) << "a value that is not ours was removed";
        }
        // When VNO is still in the key, its text must be unchanged.
        if (key.count("VNO")) {
            EXPECT_EQ(key["VNO"], "secret");
        }
    }
}

// Each stored state is applied to the disk again. A folder stored hidden but visible on disk is
// hidden, a file stored shown but hidden on disk is made visible, and a stored path that no longer
// exists keeps its row.
TEST_F(CatalogueTest, LoadAppliesEachStateToTheDiskAgain) {
    std::string hidden = folder.Folder("made visible elsewhere");
    std::string shown = folder.File("shown.txt");
    // Starts the shown file hidden, the opposite of its stored state.
    SetFileAttributesA(shown.c_str(), FILE_ATTRIBUTE_HIDDEN);
    WriteCatalogueValue("VNS_0", Scrambled(hidden));
    WriteCatalogueValue("VNT_0", "0,0,1:1:2026 1:1");
    WriteCatalogueValue("VNS_1", Scrambled(shown));
    WriteCatalogueValue("VNT_1", "1,1,1:1:2026 1:1");
    WriteCatalogueValue("VNS_2", Scrambled(folder.Missing("gone")));
    WriteCatalogueValue("VNT_2", "0,0,1:1:2026 1:1");
    catalogue.LoadCatalogue();
    catalogue.ApplyStates();
    EXPECT_EQ(catalogue.ItemCount(), 3) << "a missing item is still listed";
    EXPECT_EQ(VisibilityOf(hidden),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    EXPECT_EQ(VisibilityOf(shown), 0u);
}

TEST_F(CatalogueTest, AddingHidesStoresAndRefusesADuplicate) {
    std::string photos = folder.Folder("Photos");
    std::string letter = folder.File("letter.txt");
    // A read-only file shows that adding keeps every attribute other than the hidden and system
    // bits.
    SetFileAttributesA(letter.c_str(), FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(catalogue.AddItem(photos, ItemFolder), Catalogue::AddResult::Added);
    EXPECT_EQ(catalogue.AddItem(letter, ItemFile), Catalogue::AddResult::Added);
    // Snapshot taken after the two adds. It proves the duplicate writes nothing, and below it
    // shows what the adds stored: two values per record, the folder hidden as 0,0 and the file
    // hidden as 1,0.
    std::map<std::string, std::string> before = ReadCatalogueKey();
    EXPECT_EQ(catalogue.AddItem(photos, ItemFolder), Catalogue::AddResult::AlreadyListed);
    EXPECT_EQ(ReadCatalogueKey(), before);

    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // Only the shape of the date column is checked: groups of one or two digits and one of four,
    // separated by colons and a space.
    const std::regex dateText(R"(\d{1,2}:\d{1,2}:\d{4} \d{1,2}:\d{1,2})");
    EXPECT_TRUE(std::regex_match(rows[0].date, dateText)) << rows[0].date;
    EXPECT_EQ(rows[0], (Row{photos, "Folder", "Hide", rows[0].date}));
    EXPECT_EQ(rows[1], (Row{letter, "File", "Hide", rows[1].date}));

    EXPECT_EQ(before.at("VNS_0"), Scrambled(photos));
    EXPECT_EQ(before.at("VNT_0"), "0,0," + rows[0].date);
    EXPECT_EQ(before.at("VNT_1"), "1,0," + rows[1].date);
    EXPECT_EQ(before.size(), 4u);

    // Hidden and system added; every other attribute kept.
    EXPECT_EQ(GetFileAttributesA(photos.c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                                 FILE_ATTRIBUTE_SYSTEM));
    EXPECT_EQ(VisibilityOf(letter), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | kHiddenBits));
}

// Under Wine, the process folder of the machine's first process exists but its
// attributes cannot change.
const char kLockedFolder[] = "Z:\\proc\\1";

TEST_F(CatalogueTest, AnItemThatCannotBeHiddenIsRecordedAsShownAndAMissingOneIsRefused) {
    // Precondition: this folder's attributes really cannot be changed here.
    ASSERT_FALSE(SetFileAttributesA(kLockedFolder, FILE_ATTRIBUTE_NORMAL));
    // The failed hide does not refuse the item. It is listed and stored as a shown folder, with
    // state text starting 0,1.
    EXPECT_EQ(catalogue.AddItem(kLockedFolder, ItemFolder),
              Catalogue::AddResult::AddedShownBecauseHideFailed);
    EXPECT_EQ(Rows().at(0).state, "Show");
    EXPECT_EQ(ReadCatalogueKey().at("VNT_0").substr(0, 4), "0,1,");

    // A missing path is refused and stores nothing, so the key keeps just the two values of record
    // 0.
    EXPECT_EQ(catalogue.AddItem(folder.Missing("not there"), ItemFolder),
              Catalogue::AddResult::NotFound);
    EXPECT_EQ(catalogue.ItemCount(), 1);
    EXPECT_EQ(ReadCatalogueKey().size(), 2u);
}

// Hiding adds the hidden and system bits and showing takes them away; read-only
// (which marks a customised folder), archive and the rest stay as they were.
TEST_F(CatalogueTest, ShowUndoesHideAndKeepsEveryOtherAttribute) {
    struct Case {
        const char* name;
        bool isFolder;
        DWORD attributes;
    };
    const Case cases[] = {
        {"read-only file", false, FILE_ATTRIBUTE_READONLY},
        {"read-only folder", true, FILE_ATTRIBUTE_READONLY},
        {"archived file", false, FILE_ATTRIBUTE_ARCHIVE},
        {"read-only archived file", false, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
        {"plain folder", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.isFolder ? folder.Folder(c.name) : folder.File(c.name);
        // FILE_ATTRIBUTE_NORMAL is the Win32 value for setting no attributes, so it is used when a
        // case has none.
        SetFileAttributesA(path.c_str(), c.attributes ? c.attributes : FILE_ATTRIBUTE_NORMAL);
        // The value is read back rather than taken from the case, because a folder also carries
        // the directory bit.
        const DWORD before = GetFileAttributesA(path.c_str());
        ASSERT_EQ(catalogue.AddItem(path, c.isFolder ? ItemFolder : ItemFile),
                  Catalogue::AddResult::Added);
        // Each earlier case removed its item, so the new item is the only row, and ShowAll and
        // HideAll act on it alone.
        const int row = catalogue.ItemCount() - 1;
        EXPECT_EQ(GetFileAttributesA(path.c_str()), before | kHiddenBits);
        // Show must restore exactly the value in before, with hidden and system gone and every
        // other bit kept. The same must hold after HideItem then ShowAll, and after HideAll then
        // removal.
        EXPECT_EQ(catalogue.ShowItem(row), Catalogue::ChangeResult::Changed);
        EXPECT_EQ(GetFileAttributesA(path.c_str()), before);
        EXPECT_EQ(catalogue.HideItem(row), Catalogue::ChangeResult::Changed);
        EXPECT_EQ(catalogue.ShowAll().allChanged, true);
        EXPECT_EQ(GetFileAttributesA(path.c_str()), before) << "after Hide and Show All";
        EXPECT_EQ(catalogue.HideAll().allChanged, true);
        EXPECT_EQ(catalogue.RemoveItem(row), Catalogue::ChangeResult::Changed);
        EXPECT_EQ(GetFileAttributesA(path.c_str()), before) << "after removal";
    }
}

TEST_F(CatalogueTest, ShowAndHideChangeDiskFirstAndStoreOnlySuccess) {
    std::string file = folder.File("file.txt");
    catalogue.AddItem(file, ItemFile);
    std::string vanishing = folder.Folder("vanishing");
    catalogue.AddItem(vanishing, ItemFolder);

    // The state text is 1,1 after the show and 1,0 after the hide: the file flag comes first and
    // the shown flag second.
    EXPECT_EQ(catalogue.ShowItem(0), Catalogue::ChangeResult::Changed);
    EXPECT_EQ(VisibilityOf(file), 0u);
    EXPECT_EQ(Rows()[0].state, "Show");
    EXPECT_EQ(ReadCatalogueKey().at("VNT_0").substr(0, 4), "1,1,");
    EXPECT_EQ(catalogue.HideItem(0), Catalogue::ChangeResult::Changed);
    EXPECT_EQ(VisibilityOf(file), kHiddenBits);
    EXPECT_EQ(ReadCatalogueKey().at("VNT_0").substr(0, 4), "1,0,");

    // The folder is made plain and removed, so the next show fails at the disk.
    SetFileAttributesA(vanishing.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(vanishing.c_str());
    std::map<std::string, std::string> before = ReadCatalogueKey();
    // A disk failure leaves the row hidden and the key untouched, because the store is written
    // only after the disk has changed.
    EXPECT_EQ(catalogue.ShowItem(1), Catalogue::ChangeResult::DiskFailed);
    EXPECT_EQ(Rows()[1].state, "Hide");
    EXPECT_EQ(ReadCatalogueKey(), before);
}

TEST_F(CatalogueTest, ShowAllAndHideAllGoOnPastAFailure) {
    std::string first = folder.Folder("first"), second = folder.Folder("second"),
                third = folder.File("third");
    // third is a file passed as ItemFolder. Its stored type follows what was passed, as the 0,1
    // state text below shows.
    for (const std::string& path : {first, second, third}) catalogue.AddItem(path, ItemFolder);
    SetFileAttributesA(second.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(RemoveDirectoryA(second.c_str()));

    // ShowAll carries on past the missing second folder. The first and third items are shown and
    // stored as shown; the second stays hidden with its stored state unchanged.
    EXPECT_FALSE(catalogue.ShowAll().allChanged);
    std::vector<Row> rows = Rows();
    EXPECT_EQ(rows[0].state, "Show");
    EXPECT_EQ(rows[1].state, "Hide");
    EXPECT_EQ(rows[2].state, "Show");
    EXPECT_EQ(VisibilityOf(first), 0u);
    EXPECT_EQ(VisibilityOf(third), 0u);
    std::map<int, std::pair<std::string, std::string>> stored = Stored();
    EXPECT_EQ(stored[1].second.substr(0, 4), "0,0,");
    EXPECT_EQ(stored[2].second.substr(0, 4), "0,1,");

    // HideAll hides only items listed as shown, so the missing hidden one causes no failure.
    EXPECT_TRUE(catalogue.HideAll().allChanged)
        << "only shown items are hidden; the missing one is not";
    EXPECT_EQ(VisibilityOf(first),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    EXPECT_EQ(Rows()[2].state, "Hide");
}

TEST_F(CatalogueTest, RemovingRenumbersTheLaterItemsAndMakesTheItemVisible) {
    std::string a = folder.Folder("a"), b = folder.Folder("b"), c = folder.Folder("c");
    for (const std::string& path : {a, b, c}) catalogue.AddItem(path, ItemFolder);

    // Removing row 1 shows b and moves c from number 2 to number 1. The key keeps four values, two
    // for each remaining record.
    EXPECT_EQ(catalogue.RemoveItem(1), Catalogue::ChangeResult::Changed);
    EXPECT_EQ(VisibilityOf(b), 0u);
    std::map<int, std::pair<std::string, std::string>> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].first, a);
    EXPECT_EQ(stored[1].first, c);
    EXPECT_EQ(ReadCatalogueKey().size(), 4u);

    // The last removed, then a new one added: it takes the next number.
    EXPECT_EQ(catalogue.RemoveItem(1), Catalogue::ChangeResult::Changed);
    std::string d = folder.File("d");
    // Only record 0 remains, so d takes number 1 and is stored as a hidden file, 1,0.
    catalogue.AddItem(d, ItemFile);
    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].path, d);
    stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].first, d);
    EXPECT_EQ(stored[1].second.substr(0, 4), "1,0,");
}

// A second catalogue loading the same store must show the same four columns for each row,
// including the shown file's state.
TEST_F(CatalogueTest, TheCatalogueSurvivesARestart) {
    std::string a = folder.Folder("a"), b = folder.File("b");
    catalogue.AddItem(a, ItemFolder);
    catalogue.AddItem(b, ItemFile);
    catalogue.ShowItem(1);
    std::vector<Row> before = Rows();

    ListHost restartedHost;
    Catalogue restarted(store, SystemItemDisk());
    restartedHost.list.SetSource(&restarted);
    restarted.LoadCatalogue();
    restarted.ApplyStates();
    ASSERT_EQ(restarted.ItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(restartedHost.list.GetItemText(i, 0), before[i].path);
        EXPECT_EQ(restartedHost.list.GetItemText(i, 1), before[i].type);
        EXPECT_EQ(restartedHost.list.GetItemText(i, 2), before[i].state);
        EXPECT_EQ(restartedHost.list.GetItemText(i, 3), before[i].date);
    }
}

namespace {
// Passes every write and delete to the registry one value at a time and checks,
// after each, that every item of the catalogue is still stored somewhere.
class WatchingStore : public CatalogueStore {
public:
    // mustStay lists the paths that must be among the stored path values after every single
    // registry change.
    explicit WatchingStore(std::vector<std::string> mustStay) : m_mustStay(std::move(mustStay)) {}
    bool ReadAll(StoredRecords& records) override { return m_real.ReadAll(records); }
    // Splits the write into one call per record so that a check runs between records. Failures of
    // the real store are ignored, and true is returned.
    bool WriteRecords(int firstNumber, const std::vector<StoredRecordText>& records) override {
        for (const StoredRecordText& record : records) {
            m_real.WriteRecords(firstNumber++, {record});
            Check();
        }
        return true;
    }
    // States go through in one call and are checked once afterwards.
    bool WriteStates(const std::vector<std::pair<int, std::string>>& states) override {
        m_real.WriteStates(states);
        Check();
        return true;
    }
    bool DeleteValues(const std::vector<std::string>& names) override {
        for (const std::string& name : names) {
            m_real.DeleteValues({name});
            Check();
        }
        return true;
    }
    int steps = 0;

private:
    // Compares the exact unscrambled text of each stored path, not an identity key, so a path
    // stored under another spelling counts as missing.
    void Check() {
        ++steps;
        std::set<std::string> paths;
        for (const auto& [name, text] : ReadCatalogueKey())
            if (name.compare(0, 4, "VNS_") == 0) {
                std::string path = text;
                UnscramblePath(path);
                paths.insert(path);
            }
        for (const std::string& path : m_mustStay)
            EXPECT_TRUE(paths.count(path)) << path << " was not stored at step " << steps;
    }
    RegistryCatalogueStore m_real;
    std::vector<std::string> m_mustStay;
};
} // namespace

TEST_F(CatalogueTest, EveryItemStaysStoredThroughoutARebuild) {
    std::vector<std::string> paths;
    for (const char* name : {"one", "two", "three", "four", "five"}) {
        paths.push_back(folder.Folder(name));
        catalogue.AddItem(paths.back(), ItemFolder);
    }
    // Remove the second while watching that the other four stay stored.
    WatchingStore watching({paths[0], paths[2], paths[3], paths[4]});
    ListHost watchedHost;
    Catalogue watched(watching, SystemItemDisk());
    watchedHost.list.SetSource(&watched);
    watched.LoadCatalogue();
    watched.ApplyStates();
    ASSERT_EQ(watched.RemoveItem(1), Catalogue::ChangeResult::Changed);
    // More than three checks must have run, so the test cannot pass merely because the checks
    // never ran.
    EXPECT_GT(watching.steps, 3);
    EXPECT_EQ(Stored().size(), 4u);
}

namespace {
// When the item's attributes (or anything of its metadata) last changed.
LONGLONG ChangeTime(const std::string& path) {
    // FILE_FLAG_BACKUP_SEMANTICS lets the same call open folders as well as files. Only
    // attribute-reading access is requested.
    HANDLE item = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    FILE_BASIC_INFO info{};
    const BOOL read = GetFileInformationByHandleEx(item, FileBasicInfo, &info, sizeof(info));
    CloseHandle(item);
    // A value of -1 marks an item whose basic information could not be read.
    return read ? info.ChangeTime.QuadPart : -1;
}
} // namespace

// A start writes only where the disk disagrees with the catalogue.
TEST_F(CatalogueTest, AStartTouchesOnlyItemsThatDisagree) {
    std::vector<std::string> hidden;
    for (const char* name : {"one", "two", "three"}) {
        hidden.push_back(folder.Folder(name));
        // Each folder is set to exactly the hidden and system bits, matching the hidden state
        // stored for it.
        SetFileAttributesA(hidden.back().c_str(), kHiddenBits);
    }
    const std::string shown = folder.File("shown.txt");
    const std::string madeVisible = folder.Folder("made visible");
    int number = 0;
    for (const std::string& path : hidden) {
        WriteCatalogueValue(PathValueName(number), Scrambled(path));
        WriteCatalogueValue(StateValueName(number++), "0,0,1:1:2026 1:1");
    }
    WriteCatalogueValue(PathValueName(number), Scrambled(shown));
    WriteCatalogueValue(StateValueName(number++), "1,1,1:1:2026 1:1");
    WriteCatalogueValue(PathValueName(number), Scrambled(madeVisible));
    WriteCatalogueValue(StateValueName(number++), "0,0,1:1:2026 1:1");
    std::map<std::string, LONGLONG> before;
    for (const std::string& path : {hidden[0], hidden[1], hidden[2], shown, madeVisible})
        before[path] = ChangeTime(path);
    // At least the file's change time must be readable, or the equality checks could pass with -1
    // on both sides.
    ASSERT_NE(before[shown], -1);
    // The pause makes any attribute write during the start get a later change time.
    Sleep(50);

    catalogue.LoadCatalogue();
    catalogue.ApplyStates();
    for (const std::string& path : {hidden[0], hidden[1], hidden[2], shown})
        EXPECT_EQ(ChangeTime(path), before[path]) << path << " was written";
    // Only the folder stored hidden but visible on disk is written, and it ends with just the
    // hidden bits.
    EXPECT_NE(ChangeTime(madeVisible), before[madeVisible]);
    EXPECT_EQ(VisibilityOf(madeVisible), kHiddenBits);
}
