// The safety copy over the real registry and a real file: what the registry lost
// while the program was closed comes back at the next start, a removal does not,
// and a damaged copy loses nothing and is written anew.
#include "catalogue/catalogue.h"
#include "catalogue/item_disk_win.h"
#include "catalogue/safety_copy_codec.h"
#include "catalogue/safety_copy_file_win.h"
#include "framework/program_key.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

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
    for (int row = 0; row < catalogue.ItemCount(); ++row) paths.insert(catalogue.RecordAt(row)->path);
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
        for (const char* name : {"VNS_0", "VNT_0", "VNS_2", "VNT_2"}) RegDeleteValueA(key.get(), name);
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
    EXPECT_EQ(Paths(after.catalogue), std::set<std::string>({folder.Path() + "\\b", folder.Path() + "\\c"}));
}

TEST_F(SafetyCopyTest, ADamagedCopyLosesNothingAndIsWrittenAnew) {
    const std::string whole = FileBytes(copyPath);
    ASSERT_GT(whole.size(), kSafetyCopyHeaderSize);
    const std::pair<const char*, std::string> damages[] = {
        {"truncated", whole.substr(0, whole.size() - 7)},
        {"a bad checksum in the middle", [&] {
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
        EXPECT_EQ(rebuilt.values, ReplayCopy(whole).values) << damage << ": every record, nothing else";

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
