// The safety copy over the real registry and a real file: what the registry lost
// while the program was closed comes back at the next start, a removal does not,
// and a damaged copy loses nothing and is written anew. A start reads the copy
// instead of the key only while the key is as the copy recorded it.
#include "catalogue/catalogue.h"
#include "catalogue/item_disk_win.h"
#include "catalogue/safety_copy_codec.h"
#include "catalogue/safety_copy_file_win.h"
#include "catalogue/stored_numbers.h"
#include "catalogue/stored_values.h"
#include "framework/program_key.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One start of the program's catalogue: the registry key and the copy file.
struct Start {
    explicit Start(const std::string& copyPath) : copy(copyPath) {}
    RegistryCatalogueStore registry;
    WindowsSafetyCopyFile copy;
    SafeguardedStore store{registry, copy};
    Catalogue catalogue{store, SystemItemDisk()};
};

std::set<std::string> Paths(const Catalogue& catalogue) {
    std::set<std::string> paths;
    for (int row = 0; row < catalogue.ItemCount(); ++row)
        paths.insert(catalogue.RecordAt(row)->path);
    return paths;
}

// The items that the registry alone lists.
std::set<std::string> PathsInRegistry() {
    RegistryCatalogueStore registry;
    Catalogue catalogue(registry, SystemItemDisk());
    catalogue.LoadCatalogue();
    return Paths(catalogue);
}

class SafetyCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCatalogueKey();
        Start first(copyPath);
        first.catalogue.LoadCatalogue();
        for (const char* name : {"a", "b", "c"}) {
            const std::string path = folder.Folder(name);
            ASSERT_EQ(first.catalogue.AddItem(path, ItemFolder), Catalogue::AddResult::Added);
            hidden.insert(path);
        }
        ASSERT_EQ(first.catalogue.ShowItem(2), Catalogue::ChangeResult::Changed);
    }
    void TearDown() override { DeleteCatalogueKey(); }

    TempFolder folder;
    const std::string copyPath = folder.Path() + "\\copy folder\\catalogue.vnsc";
    std::set<std::string> hidden;
};
} // namespace

TEST_F(SafetyCopyTest, ValuesDeletedWhileClosedComeBackInTheirStates) {
    {
        UniqueRegistryKey key = OpenProgramKey(KEY_SET_VALUE);
        for (const char* name : {"VNS_0", "VNT_0", "VNS_2", "VNT_2"})
            RegDeleteValueA(key.get(), name);
    }
    ASSERT_EQ(PathsInRegistry(), std::set<std::string>({folder.Path() + "\\b"}));
    Start next(copyPath);
    EXPECT_EQ(next.catalogue.LoadCatalogue(), 2);
    EXPECT_EQ(Paths(next.catalogue), hidden);
    ASSERT_EQ(next.catalogue.ItemCount(), 3);
    EXPECT_STREQ(next.catalogue.CellText(2, 0), (folder.Path() + "\\c").c_str());
    EXPECT_STREQ(next.catalogue.CellText(2, 2), "Show");
    EXPECT_STREQ(next.catalogue.CellText(1, 2), "Hide");
    EXPECT_EQ(PathsInRegistry(), hidden) << "stored again";

    Start third(copyPath);
    EXPECT_EQ(third.catalogue.LoadCatalogue(), 0) << "told once";
}

TEST_F(SafetyCopyTest, ARemovedItemDoesNotComeBack) {
    {
        Start next(copyPath);
        next.catalogue.LoadCatalogue();
        ASSERT_EQ(next.catalogue.RemoveItem(0), Catalogue::ChangeResult::Changed);
    }
    ResetCatalogueKey(); // the registry lost as well: only the copy speaks
    Start after(copyPath);
    EXPECT_EQ(after.catalogue.LoadCatalogue(), 2);
    EXPECT_EQ(Paths(after.catalogue),
              std::set<std::string>({folder.Path() + "\\b", folder.Path() + "\\c"}));
}

TEST_F(SafetyCopyTest, ADamagedCopyLosesNothingAndIsWrittenAnew) {
    const std::string whole = FileBytes(copyPath);
    ASSERT_GT(whole.size(), kSafetyCopyHeaderSize);
    const std::pair<const char*, std::string> damages[] = {
        {"truncated", whole.substr(0, whole.size() - 7)},
        {"a bad checksum in the middle",
         [&] {
             std::string bytes = whole;
             bytes[bytes.size() / 2] ^= 0x40;
             return bytes;
         }()},
        {"garbage", std::string(whole.size(), '\x5A')},
        {"empty", std::string()},
    };
    for (const auto& [damage, bytes] : damages) {
        WriteFileBytes(copyPath, bytes);
        Start next(copyPath);
        EXPECT_EQ(next.catalogue.LoadCatalogue(), 0) << damage;
        EXPECT_EQ(Paths(next.catalogue), hidden) << damage;
        const ReplayedCopy rebuilt = ReplayCopy(FileBytes(copyPath));
        EXPECT_TRUE(rebuilt.whole) << damage;
        EXPECT_EQ(rebuilt.values, ReplayCopy(whole).values)
            << damage << ": every record, nothing else";

        ResetCatalogueKey(); // then the registry goes: the rebuilt copy holds everything
        Start after(copyPath);
        EXPECT_EQ(after.catalogue.LoadCatalogue(), 3) << damage;
        EXPECT_EQ(Paths(after.catalogue), hidden) << damage;
    }
}

TEST(SafetyCopyFile, ReplacesWholeAndAppendsAfterIt) {
    TempFolder folder;
    const std::string path = folder.Path() + "\\new folder\\copy";
    WindowsSafetyCopyFile file(path);
    std::string bytes;
    EXPECT_FALSE(file.Read(bytes)) << "missing";
    ASSERT_TRUE(file.Append("one"));
    ASSERT_TRUE(file.Flush());
    ASSERT_TRUE(file.Append("two"));
    ASSERT_TRUE(file.Flush());
    ASSERT_TRUE(file.Read(bytes));
    EXPECT_EQ(bytes, "onetwo");
    ASSERT_TRUE(file.Replace("new"));
    ASSERT_TRUE(file.Append("+"));
    ASSERT_TRUE(file.Flush());
    ASSERT_TRUE(file.Read(bytes));
    EXPECT_EQ(bytes, "new+");
    EXPECT_EQ(GetFileAttributesA((path + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
}

// --- The start from the copy: only while the key is as the copy recorded it ---

namespace {
// Row texts: path, type, state, date.
std::vector<std::string> Rows(const Catalogue& catalogue) {
    std::vector<std::string> rows;
    for (int row = 0; row < catalogue.ItemCount(); ++row)
        rows.push_back(std::string(catalogue.CellText(row, 0)) + "|" + catalogue.CellText(row, 1) +
                       "|" + catalogue.CellText(row, 2) + "|" + catalogue.CellText(row, 3));
    return rows;
}

// The registry key, read and never written.
class KeyAsItIs : public CatalogueStore {
public:
    bool ReadAll(StoredRecords& records) override { return m_registry.ReadAll(records); }
    bool WriteRecords(int, const std::vector<StoredRecordText>&) override { return false; }
    bool WriteStates(const std::vector<std::pair<int, std::string>>&) override { return false; }
    bool DeleteValues(const std::vector<std::string>&) override { return false; }

private:
    RegistryCatalogueStore m_registry;
};

// The rows that enumerating the key alone gives.
std::vector<std::string> RowsInRegistry() {
    KeyAsItIs key;
    Catalogue catalogue(key, SystemItemDisk());
    catalogue.LoadCatalogue();
    return Rows(catalogue);
}

// After a start the copy holds the key's values and its time, so that the next
// start reads the copy.
void ExpectCopyStandsForKey(const std::string& copyPath, const std::string& when) {
    const ReplayedCopy copy = ReplayCopy(FileBytes(copyPath));
    EXPECT_TRUE(copy.whole && copy.timed) << when;
    EXPECT_EQ(copy.keyTime, CatalogueKeyTime()) << when;
    EXPECT_EQ(copy.values, ReadCatalogueKey()) << when;
}
} // namespace

// A copy that differs from the key in one date shows whether a start read it:
// only a whole copy that recorded the key's current time is read.
TEST_F(SafetyCopyTest, OnlyACopyOfTheKeyAsItStandsIsReadInsteadOfTheKey) {
    const std::vector<std::string> registryRows = RowsInRegistry();
    ASSERT_EQ(registryRows.size(), 3u);
    std::map<std::string, std::string> marked = ReadCatalogueKey();
    marked["VNT_2"] = "0,1,marked";
    const std::uint64_t time = CatalogueKeyTime();
    const std::string whole = SafetyCopyOf(marked, time);
    std::string valueAfterTime = whole;
    AppendSetValue(valueAfterTime, "VNT_2", "0,1,marked");
    std::string damaged = whole;
    damaged[damaged.size() / 2] ^= 0x20;
    const struct {
        const char* copy;
        std::string bytes;
        bool read;
    } cases[] = {
        {"recorded the key's time", whole, true},
        {"truncated", whole.substr(0, whole.size() - 1), false},
        {"damaged", damaged, false},
        {"recorded another key's time", SafetyCopyOf(marked, time + 1), false},
        {"a value recorded after the time", valueAfterTime, false},
    };
    for (const auto& [copy, bytes, read] : cases) {
        WriteFileBytes(copyPath, bytes);
        Start next(copyPath);
        EXPECT_EQ(next.catalogue.LoadCatalogue(), 0) << copy;
        ASSERT_EQ(next.catalogue.ItemCount(), 3) << copy;
        if (read) {
            EXPECT_STREQ(next.catalogue.CellText(2, 3), "marked") << copy;
        } else {
            EXPECT_EQ(Rows(next.catalogue), registryRows) << copy;
            ExpectCopyStandsForKey(copyPath, copy);
        }
    }
}

// Each change to the key while the program is closed, or left by a kill between
// its registry write and the copy's update, is what the next start shows; the
// start then brings the copy in step, so that the start after reads it.
TEST_F(SafetyCopyTest, WhatChangedTheKeySinceTheCopyIsSeenAtTheNextStart) {
    const std::string dated = FormatStateValue(ItemFolder, ItemHidden, "5:6:2026 7:8");
    const std::string added = folder.Folder("d");
    const std::string copyBefore = FileBytes(copyPath);
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a state changed outside", [] { WriteCatalogueValue("VNT_0", "0,1,1:1:2020 1:1"); }},
        {"a record added outside", [&] { SeedCatalogueItem(3, added, ItemFolder, ItemHidden); }},
        {"a state value deleted outside",
         [] { RegDeleteValueA(OpenProgramKey(KEY_SET_VALUE).get(), "VNT_1"); }},
        {"killed after writing a state, before the copy",
         [&] {
             RegistryCatalogueStore registry;
             registry.WriteStates({{2, dated}});
         }},
        {"killed after writing a record, before the copy",
         [&] {
             RegistryCatalogueStore registry;
             registry.WriteRecords(
                 4, {StoredNumbers::TextOf(folder.Folder("e"), "", ItemFolder, ItemHidden)});
         }},
        {"killed after the copy dropped a record, before the registry did",
         [&] {
             std::string bytes = FileBytes(copyPath);
             AppendDeleteValue(bytes, "VNS_3");
             AppendDeleteValue(bytes, "VNT_3");
             WriteFileBytes(copyPath, bytes);
         }},
        {"an older copy put back", [&] { WriteFileBytes(copyPath, copyBefore); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        const std::vector<std::string> expected = RowsInRegistry();
        Start next(copyPath);
        next.catalogue.LoadCatalogue();
        EXPECT_EQ(Rows(next.catalogue), expected) << change;
        ExpectCopyStandsForKey(copyPath, change);
    }
    const std::vector<std::string> rows = RowsInRegistry();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], folder.Path() + "\\a|Folder|Show|1:1:2020 1:1");
    EXPECT_EQ(rows[1], folder.Path() + "\\b|Folder|Hide|");
    EXPECT_EQ(rows[2].substr(rows[2].rfind('|') + 1), "5:6:2026 7:8");
    EXPECT_EQ(rows[3].substr(0, added.size()), added);
    EXPECT_EQ(rows[4].substr(0, folder.Path().size() + 2), folder.Path() + "\\e");
}
