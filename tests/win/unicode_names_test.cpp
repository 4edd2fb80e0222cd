// Names in every script: the program speaks UTF-8 through the "A" functions, so
// each item is itself, on disk, in the list, in the registry and in backups, and
// no neighbour whose name looks alike is ever touched.
#include "framework/program_key.h"
#include "backup/backup_file.h"
#include "backup/backup_image.h"
#include "backup/compression.h"
#include "catalogue/path_scramble.h"
#include "catalogue_fixture.h"
#include "framework/code_page.h"
#include "main_window_fixture.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// Each name has a plain-Latin neighbour that a best-fit code page would turn it into.
struct Name {
    const char* what;
    std::string name, neighbour;
    bool isFile;
};

const Name kNames[] = {
    {"Cyrillic", "\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe", "Foto", false},
    {"Greek",
     "\xce\xa6\xcf\x89\xcf\x84\xce\xbf\xce\xb3\xcf\x81\xce\xb1\xcf\x86\xce\xaf\xce\xb5\xcf\x82",
     "Fotografies", false},
    {"CJK", "\xe7\x85\xa7\xe7\x89\x87", "zhaopian", false},
    {"emoji", "\xf0\x9f\x98\x80 smile", "smile", false},
    {"combining accent", "Cafe\xcc\x81", "Cafe", false},
    {"cp1252", "caf\xc3\xa9", "cafe", false},
    {"Polish file", "\xc4\x85.txt", "a.txt", true},
};

using UnicodeNamesTest = MainWindowFixture;

// The stored path of record `number` as another program reads it: through the W
// registry functions, then unscrambled.
std::string StoredPathThroughW(int number) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return "(no key)";
    const std::wstring name = Widen("VNS_" + std::to_string(number));
    wchar_t data[600] = {};
    DWORD size = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (type != REG_SZ) return "(not text)";
    std::string path;
    if (!NarrowExactly(data, CP_UTF8, path)) return "(not UTF-16)";
    UnscramblePath(path);
    return path;
}

} // namespace

TEST(CodePage, TheProcessSpeaksUtf8) { EXPECT_TRUE(ProcessSpeaksUtf8()); }

// A backup written by an ANSI version holds its paths in the legacy code page.
TEST(CodePage, BackupPathsInTheLegacyCodePage) {
    struct Case {
        std::string bytes;
        std::string path;
    };
    const Case cases[] = {
        {"C:\\caf\xe9", "C:\\caf\xc3\xa9"},
        {"C:\\Gr\xf6\xdf"
         "e \x80",
         "C:\\Gr\xc3\xb6\xc3\x9f"
         "e \xe2\x82\xac"},
        {"C:\\caf\xc3\xa9", "C:\\caf\xc3\xa9"}, // already UTF-8: kept
        {"C:\\plain", "C:\\plain"},
        {"C:\\\xd0\xa4\xd0\xbe", "C:\\\xd0\xa4\xd0\xbe"}, // Cyrillic in UTF-8: kept
    };
    for (const Case& c : cases) EXPECT_EQ(TextFromAnsiVersion(c.bytes, 1252), c.path) << c.bytes;
}

// Where a code page lacks a letter, the name is refused, never turned into a
// neighbour's ("ą" is no "a").
TEST(CodePage, ANameIsTakenOnlyWhenTheCodePageCarriesItExactly) {
    struct Case {
        std::wstring wide;
        unsigned int codePage;
        bool carried;
        std::string text;
    };
    const Case cases[] = {
        {L"C:\\caf\x00e9", 1252, true, "C:\\caf\xe9"},
        {L"C:\\\x0105.txt", 1252, false, ""},
        {L"C:\\\x0424\x043e\x0442\x043e", 1252, false, ""},
        {L"C:\\\x0424\x043e\x0442\x043e", 1251, true, "C:\\\xd4\xee\xf2\xee"},
        {L"C:\\\x20ac", 1252, true, "C:\\\x80"},
        {L"C:\\\x0105.txt", CP_UTF8, true, "C:\\\xc4\x85.txt"},
        {L"C:\\\xd83d\xde00", CP_UTF8, true, "C:\\\xf0\x9f\x98\x80"},
        {L"C:\\\xd83d", CP_UTF8, false, ""}, // a lone surrogate
    };
    for (const Case& c : cases) {
        std::string text = "untouched";
        EXPECT_EQ(NarrowExactly(c.wide, c.codePage, text), c.carried) << c.text;
        EXPECT_EQ(text, c.carried ? c.text : "untouched");
    }
}

TEST_F(UnicodeNamesTest, EveryNameIsItsOwnItemEverywhere) {
    std::vector<std::string> paths, neighbours;
    for (const Name& name : kNames) {
        paths.push_back(name.isFile ? folder.File(name.name) : folder.Folder(name.name));
        neighbours.push_back(name.isFile ? folder.File(name.neighbour)
                                         : folder.Folder(name.neighbour));
        ASSERT_NE(GetFileAttributesA(paths.back().c_str()), INVALID_FILE_ATTRIBUTES) << name.what;
        shell.answers.push_back(paths.back());
    }
    const std::string backup = folder.Path() + "\\names.vnbk";
    shell.answers.push_back(backup); // backup
    shell.answers.push_back(backup); // restore
    const int count = static_cast<int>(std::size(kNames));
    Run([&](GuiDriver& driver, HWND window) {
        for (const Name& name : kNames)
            driver.Post(window, WM_COMMAND, name.isFile ? ID_FILE_ADD_FILE : ID_FILE_ADD_FOLDER);
        driver.Flush();
        ASSERT_EQ(RowCount(window), count);
        for (int row = 0; row < count; ++row) {
            SCOPED_TRACE(kNames[row].what);
            EXPECT_EQ(Cell(window, row, 0), paths[row]);
            EXPECT_EQ(StoredPathThroughW(row), paths[row]);
            EXPECT_EQ(VisibilityOf(paths[row]) & kHiddenBits, kHiddenBits);
            EXPECT_EQ(VisibilityOf(neighbours[row]), 0u) << "a neighbour changed";
        }
        driver.Post(window, WM_COMMAND, ID_FILE_SHOW_ALL);
        driver.Flush();
        for (int row = 0; row < count; ++row)
            EXPECT_EQ(VisibilityOf(paths[row]), 0u) << kNames[row].what;
        driver.Post(window, WM_COMMAND, ID_FILE_HIDE_ALL);
        driver.Post(window, WM_COMMAND, ID_ACTION_BACKUP);
        driver.Flush();
        // Remove all (every item shown again), then restore them from the backup.
        driver.Post(window, WM_COMMAND, ID_ACTION_REMOVE_ALL);
        HWND question = driver.WaitForWindow("Confirm");
        ASSERT_NE(question, nullptr);
        driver.Post(question, WM_COMMAND, IDYES);
        driver.Flush();
        ASSERT_EQ(RowCount(window), 0);
        for (int row = 0; row < count; ++row)
            EXPECT_EQ(VisibilityOf(paths[row]), 0u) << kNames[row].what;
        driver.Post(window, WM_COMMAND, ID_ACTION_RESTORE);
        driver.Flush();
        ASSERT_EQ(RowCount(window), count);
        for (int row = 0; row < count; ++row) {
            SCOPED_TRACE(kNames[row].what);
            EXPECT_EQ(Cell(window, row, 0), paths[row]) << "the backup changed the name";
            EXPECT_EQ(VisibilityOf(paths[row]) & kHiddenBits, kHiddenBits);
            EXPECT_EQ(VisibilityOf(neighbours[row]), 0u);
        }
    });
}

// Upper and lower case are one name in every script, as the file system has it.
TEST_F(UnicodeNamesTest, CaseIsIgnoredInEveryScript) {
    const std::string lower = folder.Folder("\xd0\xbf\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0"); // папка
    const std::string upper = folder.Path() + "\\\xd0\x9f\xd0\x90\xd0\x9f\xd0\x9a\xd0\x90"; // ПАПКА
    const std::string greek = folder.Folder("\xce\xb1\xce\xb2\xce\xb3");                 // αβγ
    shell.answers = {lower, upper, greek, folder.Path() + "\\\xce\x91\xce\x92\xce\x93"}; // ΑΒΓ
    Run([&](GuiDriver& driver, HWND window) {
        // One add at a time, as a user adds: behind four queued adds the flush
        // was sometimes answered before the last add had finished.
        for (int add = 0; add < 4; ++add) {
            driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
            driver.Flush();
        }
        EXPECT_EQ(RowCount(window), 2);
    });
}

// A backup written by an ANSI version of the program restores the same folder.
TEST_F(UnicodeNamesTest, ALegacyBackupRestoresTheCafeFolder) {
    const std::string cafe = folder.Folder("caf\xc3\xa9");
    std::string legacyPath = folder.Path() + "\\caf\xe9"; // the name in cp1252
    const BackupContent content(std::vector<BackupEntry>{{legacyPath, "1:2:2026 3:4", 0, 0}});
    ByteBuffer image;
    ASSERT_TRUE(MakeBackupImage(content, image));
    const std::string backup = folder.Path() + "\\legacy.vnbk";
    ASSERT_TRUE(WriteNewFile(backup, image));
    shell.answers = {backup};
    Run([&](GuiDriver& driver, HWND window) {
        driver.Post(window, WM_COMMAND, ID_ACTION_RESTORE);
        driver.Flush();
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
        ASSERT_EQ(RowCount(window), 1);
        EXPECT_EQ(Cell(window, 0, 0), cafe);
    });
    EXPECT_EQ(VisibilityOf(cafe) & kHiddenBits, kHiddenBits);
}
