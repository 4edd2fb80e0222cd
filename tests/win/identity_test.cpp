// One item, one identity the file system agrees with, on Wine's real file system:
// the test prefix gives drive C: other names (wine-run.sh): Y: is C: again, W: is
// the folder C:\identity-data, C:\links holds links to the Windows folder (one
// under a long name, which no short name can be), to the
// profiles and to C:\identity-data; Wine gives long names short ones, and drive Z:
// reaches C: through its Unix path.
#include "catalogue_fixture.h"
#include "catalogue/path_identity.h"
#include "framework/code_page.h"

#include <shlobj.h>

#include <set>

namespace {
std::string Environment(const char* name) {
    char value[MAX_PATH] = {};
    return GetEnvironmentVariableA(name, value, MAX_PATH) ? value : "";
}

// Drive C:'s folder `path` (without "C:") through Wine's Unix path of the drive.
std::string ThroughUnixPath(const std::string& path) {
    std::string unix = "Z:" + Environment("WINEPREFIX") + "\\drive_c" + path;
    for (char& c : unix)
        if (c == '/') c = '\\';
    return unix;
}

std::string ShortName(const std::string& path) {
    char name[MAX_PATH] = {};
    return GetShortPathNameA(path.c_str(), name, MAX_PATH) ? name : "";
}

std::wstring Utf16(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    &wide[0], static_cast<int>(wide.size())));
    return wide;
}

bool Hidden(const std::string& path) { return (VisibilityOf(path) & FILE_ATTRIBUTE_HIDDEN) != 0; }

// A folder of its own under C:\identity-data, reached through every alias.
class IdentityTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        m_own = std::to_string(GetCurrentProcessId());
        CreateDirectoryA(("C:\\identity-data\\" + m_own).c_str(), nullptr);
        CreateDirectoryA(Long().c_str(), nullptr);
        CreateDirectoryA(("C:\\identity-data\\" + m_own + "\\foo").c_str(), nullptr);
        CreateFileA(("C:\\identity-data\\" + m_own + "\\note.txt").c_str(), GENERIC_WRITE, 0,
                    nullptr, CREATE_ALWAYS, 0, nullptr);
    }
    void TearDown() override {
        catalogue.ShowAll();
        CatalogueTest::TearDown();
        const std::string own = "C:\\identity-data\\" + m_own;
        DeleteFileA((own + "\\note.txt").c_str());
        RemoveDirectoryA((own + "\\foo").c_str());
        RemoveDirectoryA(Long().c_str());
        RemoveDirectoryA(own.c_str());
    }
    std::string Long() const { return "C:\\identity-data\\" + m_own + "\\Long Folder Name"; }
    // Every spelling of the folder Long(): each reaches the one folder.
    std::vector<std::string> Spellings() const {
        const std::string inside = m_own + "\\Long Folder Name";
        return {Long(),
                "c:\\IDENTITY-DATA\\" + m_own + "\\long folder name\\",
                "Y:\\identity-data\\" + inside,
                "W:\\" + inside,
                "C:\\links\\data\\" + inside,
                ShortName(Long()),
                ThroughUnixPath("\\identity-data\\" + inside),
                "\\\\?\\Y:\\identity-data\\" + inside};
    }

    std::string m_own;
};

TEST_F(IdentityTest, EverySpellingOfOneFolderIsOneRow) {
    const std::vector<std::string> spellings = Spellings();
    ASSERT_NE(spellings[5].find('~'), std::string::npos) << "Wine gave no short name";
    EXPECT_EQ(catalogue.AddItem(spellings[0], ItemFolder), Catalogue::AddResult::Added);
    for (const std::string& spelling : spellings) {
        EXPECT_EQ(catalogue.AddItem(spelling, ItemFolder), Catalogue::AddResult::AlreadyListed)
            << spelling;
        EXPECT_EQ(catalogue.FindRecord(spelling), catalogue.RecordAt(0)) << spelling;
    }
    std::vector<BackupEntry> restored;
    for (const std::string& spelling : spellings)
        restored.push_back({spelling, "1:2:2026 3:4", ItemFolder, ItemShown});
    const Catalogue::MergeOutcome outcome = catalogue.MergeItems(restored);
    EXPECT_TRUE(outcome.unreachable.empty() && outcome.guarded.empty());
    // Wine's loopback share does not answer: the spelling is refused, never a second row.
    EXPECT_NE(catalogue.AddItem("\\\\localhost\\C$\\identity-data\\" + m_own + "\\Long Folder Name",
                                ItemFolder),
              Catalogue::AddResult::Added);
    EXPECT_EQ(Rows(),
              (std::vector<Row>{{spellings[0], "Folder", "Hide", catalogue.RecordAt(0)->date}}));
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_TRUE(Hidden(Long()));
}

// Each spelling is listed first in its own run; the item it reaches is the same.
TEST_F(IdentityTest, TheFirstSpellingIsTheOneShownAndStored) {
    for (const std::string& spelling : Spellings()) {
        ResetCatalogueKey();
        catalogue.Clear();
        ASSERT_EQ(catalogue.AddItem(spelling, ItemFolder), Catalogue::AddResult::Added) << spelling;
        EXPECT_EQ(catalogue.AddItem(Long(), ItemFolder), Catalogue::AddResult::AlreadyListed)
            << spelling;
        std::string canonical;
        ASSERT_TRUE(CanonicalPath(spelling, canonical));
        EXPECT_EQ(Stored().at(0).first, canonical) << spelling;
        EXPECT_TRUE(Hidden(Long())) << spelling;
        EXPECT_EQ(catalogue.RemoveItem(0), Catalogue::ChangeResult::Changed) << spelling;
        EXPECT_FALSE(Hidden(Long())) << spelling;
    }
}

// Records an older version stored under several spellings are one item once the
// program is about to change it: removing it through one spelling leaves no
// record that hides it again at the next start.
TEST_F(IdentityTest, RemovingThroughOneSpellingLeavesNothingThatHidesItAgain) {
    // One record per spelling that differs from the others as text.
    std::vector<std::string> spellings;
    std::set<std::string> keys;
    for (const std::string& spelling : Spellings()) {
        std::string canonical;
        ASSERT_TRUE(CanonicalPath(spelling, canonical));
        if (keys.insert(SystemItemDisk().IdentityKey(canonical)).second)
            spellings.push_back(canonical);
    }
    ASSERT_EQ(spellings.size(), 6u);
    for (std::size_t removed = 0; removed < spellings.size(); ++removed) {
        ResetCatalogueKey();
        int number = 0;
        for (const std::string& spelling : spellings)
            SeedCatalogueItem(number++, spelling, ItemFolder, ItemHidden);
        SetFileAttributesA(Long().c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        Catalogue first(store, SystemItemDisk());
        first.LoadCatalogue();
        first.ApplyStates();
        ASSERT_EQ(first.ItemCount(), 6) << "listed by spelling until about to change";
        ASSERT_EQ(first.RemoveItem(static_cast<int>(removed)), Catalogue::ChangeResult::Changed)
            << spellings[removed];
        EXPECT_EQ(first.ItemCount(), 0) << spellings[removed];
        Catalogue next(store, SystemItemDisk());
        next.LoadCatalogue();
        next.ApplyStates();
        EXPECT_EQ(next.ItemCount(), 0) << spellings[removed];
        EXPECT_FALSE(Hidden(Long())) << spellings[removed];
    }
}

// The guarded places through each alias: refused at add and restore, never
// changed at start-up or by Hide All when an older version stored them.
TEST_F(IdentityTest, GuardedPlacesThroughEveryAliasStayVisible) {
    char windows[MAX_PATH] = {}, profile[MAX_PATH] = {}, programs[MAX_PATH] = {},
         program[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    SHGetFolderPathA(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile);
    SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, programs);
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    const std::string user =
        std::string(profile).substr(std::string(profile).find_last_of('\\') + 1);
    const std::string programFolder =
        std::string(program).substr(0, std::string(program).find_last_of('\\'));
    const std::string places[] = {
        "Y:\\windows",
        "Y:\\windows\\system32",
        "C:\\links\\windows",
        "C:\\links\\windows\\Fonts",
        "C:\\links\\the windows folder",
        "C:\\links\\the windows folder\\Fonts",
        "Y:\\users\\" + user,
        "C:\\links\\users\\" + user,
        ShortName(programs),
        "Y:" + std::string(programs).substr(2),
        ShortName(programFolder),
        ThroughUnixPath(""),
        ThroughUnixPath("\\windows"),
        ThroughUnixPath("\\users\\" + user),
        "\\\\?\\Y:\\windows\\system32",
        "W:\\",
    };
    int number = 0;
    std::vector<BackupEntry> restored;
    for (const std::string& place : places) {
        ASSERT_NE(VisibilityOf(place), INVALID_FILE_ATTRIBUTES) << place << " does not answer";
        EXPECT_EQ(catalogue.AddItem(place, ItemFolder), Catalogue::AddResult::Guarded) << place;
        restored.push_back({place, "1:2:2026 3:4", ItemFolder, ItemHidden});
    }
    EXPECT_EQ(catalogue.MergeItems(restored).guarded.size(), std::size(places));
    EXPECT_EQ(catalogue.ItemCount(), 0);
    for (const std::string& place : places) {
        std::string canonical;
        ASSERT_TRUE(CanonicalPath(place, canonical));
        SeedCatalogueItem(number++, canonical, ItemFolder, ItemHidden);
    }
    Catalogue started(store, SystemItemDisk());
    started.LoadCatalogue();
    started.ApplyStates();
    started.HideAll();
    for (const std::string& place : places) EXPECT_FALSE(Hidden(place)) << place;
    EXPECT_FALSE(Hidden(windows));
    EXPECT_FALSE(Hidden(profile));
}

// A name the file system would not reach as written is refused, and its neighbour
// stays untouched.
TEST_F(IdentityTest, NamesNotReachableAsWrittenAreRefused) {
    const std::string own = "C:\\identity-data\\" + m_own + "\\";
    const std::string names[] = {"foo.",
                                 "foo ",
                                 "foo. .",
                                 "NUL",
                                 "nul.txt",
                                 "CON",
                                 "aux.log",
                                 "PRN",
                                 "COM1",
                                 "com9.dat",
                                 "LPT1",
                                 "lpt9",
                                 "note.txt:secret",
                                 "note.txt::$DATA",
                                 "NUL\\inside"};
    std::vector<BackupEntry> restored;
    for (const std::string& name : names) {
        EXPECT_EQ(catalogue.AddItem(own + name, ItemFolder), Catalogue::AddResult::NotAddressable)
            << name;
        restored.push_back({own + name, "1:2:2026 3:4", ItemFolder, ItemHidden});
    }
    EXPECT_EQ(catalogue.MergeItems(restored).unaddressable.size(), std::size(names));
    EXPECT_EQ(catalogue.ItemCount(), 0);
    EXPECT_FALSE(Hidden(own + "foo"));
    EXPECT_FALSE(Hidden(own + "note.txt"));
    // Names that only look alike are items like any other.
    for (const std::string name : {"COM10", "LPT0", "CONSOLE", "foo.bar", ".foo"}) {
        CreateDirectoryA((own + name).c_str(), nullptr);
        EXPECT_EQ(catalogue.AddItem(own + name, ItemFolder), Catalogue::AddResult::Added) << name;
        EXPECT_EQ(catalogue.RemoveItem(catalogue.ItemCount() - 1), Catalogue::ChangeResult::Changed)
            << name;
        RemoveDirectoryA((own + name).c_str());
    }
}

// A backup path an ANSI version wrote in code page 1252 whose bytes happen to be
// valid UTF-8: read in the legacy code page when only that reading names an item.
TEST_F(IdentityTest, LegacyBackupPathsAreReadAsTheItemThatExists) {
    const std::string own = "C:\\identity-data\\" + m_own + "\\";
    struct Case {
        std::string bytes;  // as the backup holds them
        std::string exists; // the item on disk ("" for none)
        std::string read;
    };
    const Case cases[] = {
        {own + "\xD8\xB0"
               "C",
         own + "\xC3\x98\xC2\xB0"
               "C",
         own + "\xC3\x98\xC2\xB0"
               "C"}, // Ø°C, not ذC
        {own + "\xD8\xB0"
               "C",
         own + "\xD8\xB0"
               "C",
         own + "\xD8\xB0"
               "C"}, // ذC itself
        {own + "\xD8\xB0"
               "C",
         "",
         own + "\xD8\xB0"
               "C"}, // neither: as UTF-8
        {own + "\xDF\x80", own + "\xC3\x9F\xE2\x82\xAC", own + "\xC3\x9F\xE2\x82\xAC"}, // ß€
        {own + "Stra\xDF"
               "e",
         "",
         own + "Stra\xC3\x9F"
               "e"}, // not UTF-8
        {own + "plain", "", own + "plain"},
    };
    for (const Case& c : cases) {
        if (!c.exists.empty()) CreateDirectoryW(Utf16(c.exists).c_str(), nullptr);
        EXPECT_EQ(PathFromAnsiVersion(c.bytes, 1252), c.read) << c.bytes;
        if (!c.exists.empty()) RemoveDirectoryW(Utf16(c.exists).c_str());
    }
}
} // namespace
