// Backup and Restore in the main window, with real files and the real registry.
#include "backup/backup_file.h"
#include "backup/backup_image.h"
#include "backup/compression.h"
#include "main_window_fixture.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Reads the file in binary mode, so written images are compared byte for byte with no newline
// translation.
std::vector<unsigned char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes exactly, creating or truncating the file; the tests use it to plant backups and
// damaged images.
void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Builds the same compressed image the program writes for these entries, so planted backups look
// as real ones do.
std::vector<unsigned char> ImageOf(const std::vector<BackupEntry>& entries) {
    ByteBuffer image;
    EXPECT_TRUE(MakeBackupImage(BackupContent(entries), image));
    return std::vector<unsigned char>(image.data(), image.data() + image.length());
}

// The names are sorted so that comparisons do not depend on the order the folder listing returns
// them in.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const WIN32_FIND_DATAA& entry : FolderEntries(folder)) names.push_back(entry.cFileName);
    std::sort(names.begin(), names.end());
    return names;
}

// The messages shown until none comes within a moment, each closed with OK.
std::vector<std::string> TakeMessages(GuiDriver& driver) {
    std::vector<std::string> texts;
    // The flush lets a box opened by the last command appear before the first look. Each box is
    // waited gone before the next search, so no box is counted twice.
    driver.Flush();
    while (HWND box = driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT)) {
        texts.push_back(WindowText(GetDlgItem(box, IDC_MESSAGE_TEXT)));
        driver.Click(box, IDC_DIALOG_OK);
        driver.WaitUntilGone(box);
        driver.Flush();
    }
    return texts;
}

using BackupCommandsTest = MainWindowFixture;

} // namespace

TEST_F(BackupCommandsTest, BackupWritesANewFileAndNeverOverwrites) {
    std::string photos = folder.Folder("Photos"), notes = folder.File("notes \xc3\xa4.txt");
    SeedCatalogueItem(0, photos, 0, 0, "5:12:2026 9:7");
    SeedCatalogueItem(1, notes, 1, 1, "6:12:2026 10:8");
    const std::string saves = folder.Folder("saves");
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const size_t tempFilesBefore = FilesIn(temp).size();
    // Each file dialog takes the next answer in turn. "items" gets ".vnbk" added, then the same
    // name is refused, "Other.VNBK" is kept as typed, and the last answer points into a missing
    // folder.
    shell.answers = {saves + "\\items", saves + "\\items.vnbk", saves + "\\Other.VNBK",
                     folder.Missing("no such folder") + "\\items"};
    RunMainWindow(dialog, [&](GuiDriver& driver, HWND window) {
        driver.Click(window, IDC_BACKUP);
        EXPECT_TRUE(TakeMessages(driver).empty());
        EXPECT_EQ(shell.lastFilter, "Backup File (*.vnbk)|*.vnbk||");
        SYSTEMTIME today;
        GetLocalTime(&today);
        char day[16];
        // For example, a local date of 2026-12-13 must suggest "VARN Folder Dizud
        // 2026-12-13.vnbk".
        std::snprintf(day, sizeof(day), "%04d-%02d-%02d", today.wYear, today.wMonth, today.wDay);
        EXPECT_EQ(shell.lastSuggestedName, std::string("VARN Folder Dizud ") + day + ".vnbk");
        std::vector<unsigned char> first = FileBytes(saves + "\\items.vnbk");
        std::vector<BackupEntry> entries;
        ASSERT_TRUE(ReadBackupImage(first.data(), first.size(), entries));
        // Entries come in catalogue order as path, date, type and state, taken from the seeded
        // records.
        EXPECT_EQ(entries, (std::vector<BackupEntry>{{photos, "5:12:2026 9:7", 0, 0},
                                                     {notes, "6:12:2026 10:8", 1, 1}}));

        // The same name again: the first backup stays, nothing else is written
        // and the user hears why.
        driver.Post(window, WM_COMMAND, ID_ACTION_BACKUP);
        EXPECT_EQ(TakeMessages(driver),
                  std::vector<std::string>{
                      saves + "\\items.vnbk exists already: nothing was written. Choose "
                              "another name for the backup"});
        // The refused attempt leaves the first file byte-identical and adds no file beside it.
        EXPECT_EQ(FileBytes(saves + "\\items.vnbk"), first);
        EXPECT_EQ(FilesIn(saves), std::vector<std::string>{"items.vnbk"});

        driver.Post(window, WM_COMMAND, ID_ACTION_BACKUP);
        EXPECT_TRUE(TakeMessages(driver).empty());
        EXPECT_EQ(FileBytes(saves + "\\Other.VNBK"), first);

        driver.Post(window, WM_COMMAND, ID_ACTION_BACKUP);
        EXPECT_EQ(TakeMessages(driver),
                  std::vector<std::string>{"Can not access " + folder.Missing("no such folder") +
                                           "\\items.vnbk: Path not found."});
    });
    // After four attempts only the two accepted files remain, and the temp folder's count is
    // unchanged.
    EXPECT_EQ(FilesIn(saves), (std::vector<std::string>{"Other.VNBK", "items.vnbk"}))
        << "a temporary file was left behind";
    EXPECT_EQ(FilesIn(temp).size(), tempFilesBefore);
}

// The system's save dialog offers the suggested name in its name box.
TEST(SaveDialog, OffersTheSuggestedName) {
    // The ID of the save dialog's file name control, which the helper thread waits for.
    constexpr int kFileNameBox = 0x47c; // cmb13
    GuiDriver driver;
    driver.threadId = GetCurrentThreadId();
    std::string offered = "(no dialog)";
    // The save dialog is modal and blocks this thread, so a second thread finds it, reads the name
    // box and cancels it. The thread is joined before `offered` is checked.
    std::thread user([&] {
        HWND save = driver.WaitForWindow("Save As", kFileNameBox);
        if (!save) return;
        offered = WindowText(GetDlgItem(save, kFileNameBox));
        PostMessageA(save, WM_COMMAND, IDCANCEL, 0);
    });
    std::string path, name;
    EXPECT_EQ(SystemShellServices().ChooseFileToSave(
                  "Backup File (*.vnbk)|*.vnbk||", "VARN Folder Dizud 2026-12-13.vnbk", path, name),
              Picked::Nothing);
    user.join();
    EXPECT_EQ(offered, "VARN Folder Dizud 2026-12-13.vnbk");
}

// Temporaries that a run which ended early left under the very names this
// process tries first: the backup is still written, and they are left alone.
TEST(BackupFile, LeftOverTemporariesNeverBlockANewFile) {
    TempFolder folder;
    std::vector<std::string> expected = {"items.vnbk"};
    for (unsigned attempt = 0; attempt < 3; ++attempt) {
        char name[32];
        // The planted names are "~vnb", the process ID in hex, "_" and the attempt; for example,
        // process 0x1a4 gives "~vnb1a4_0.tmp" to "~vnb1a4_2.tmp".
        std::snprintf(name, sizeof(name), "~vnb%lx_%u.tmp", GetCurrentProcessId(), attempt);
        WriteFileBytes(folder.Path() + "\\" + name, {1, 2, 3});
        expected.push_back(name);
    }
    ByteBuffer image;
    const std::vector<BackupEntry> entries = {{"C:\\A", "5:12:2026 9:7", 0, 0}};
    ASSERT_TRUE(MakeBackupImage(BackupContent(entries), image));
    ASSERT_TRUE(WriteNewFile(folder.Path() + "\\items.vnbk", image));
    EXPECT_EQ(FileBytes(folder.Path() + "\\items.vnbk"),
              std::vector<unsigned char>(image.data(), image.data() + image.length()));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(folder.Path()), expected);
    // '~' sorts after the letters, so after sorting, back() is a planted temporary. Its bytes are
    // still 1, 2, 3, which shows that it was not overwritten.
    EXPECT_EQ(FileBytes(folder.Path() + "\\" + expected.back()),
              (std::vector<unsigned char>{1, 2, 3}));
}

// A file the size of any backup is read whole; an empty one, or one longer than
// any backup, is refused without being read (the largest is sparse: it takes no
// disk).
TEST(BackupFile, ReadsWholeFilesNoLongerThanAnyBackup) {
    TempFolder folder;
    struct Case {
        const char* name;
        int64_t size;
        bool read;
    };
    // The limits are tested on both sides: zero bytes and one byte past kMaxCompressedLength are
    // refused.
    const Case cases[] = {
        {"empty", 0, false},
        {"five bytes", 5, true},
        {"the longest", kMaxCompressedLength, true},
        {"one byte longer", int64_t{kMaxCompressedLength} + 1, false},
        {"five gigabytes", int64_t{5} << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path() + "\\" + c.name;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end;
        // Only the final byte is written, after seeking to size minus one, which gives the file
        // its full length. With size 0 nothing is written, so the -1 offset is never used.
        end.QuadPart = c.size - 1;
        DWORD written = 0;
        const unsigned char last = 0x9C;
        if (c.size > 0) {
            ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) &&
                        WriteFile(file, &last, 1, &written, nullptr));
        }
        CloseHandle(file);

        // `bytes` starts non-empty, so each check shows the call replaces it. On success it holds
        // the whole file; on refusal it is left empty.
        std::vector<unsigned char> bytes = {1};
        EXPECT_EQ(ReadBackupFile(path, bytes), c.read);
        if (c.read) {
            // The expected contents are all zeros except the trailing 0x9C, matching the sparse
            // write above.
            std::vector<unsigned char> expected(static_cast<size_t>(c.size));
            expected.back() = last;
            EXPECT_TRUE(bytes == expected);
        } else {
            EXPECT_TRUE(bytes.empty());
        }
        DeleteFileA(path.c_str());
    }
    std::vector<unsigned char> bytes = {1};
    EXPECT_FALSE(ReadBackupFile(folder.Missing("missing.vnbk"), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(BackupCommandsTest, RestoreMergesWhatIsNewAndReachable) {
    std::string listed = folder.Folder("listed"), fresh = folder.Folder("fresh"),
                shownFile = folder.File("shown.txt"), gone = folder.Missing("gone");
    SetFileAttributesA(shownFile.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    SeedCatalogueItem(0, listed, 0, 1, "1:1:2026 1:1");
    const std::string backup = folder.Path() + "\\restore.vnbk";
    // `listed` is already catalogued, so it keeps its date 1:1:2026 and state 1. `fresh` appears
    // twice, and only the first entry counts: 5:12:2026 with state 0. `gone` is refused, and
    // `shownFile` is added as a file.
    WriteFileBytes(backup, ImageOf({{listed, "9:9:2020 9:9", 0, 0},
                                    {fresh, "5:12:2026 9:7", 0, 0},
                                    {gone, "5:12:2026 9:7", 0, 0},
                                    {shownFile, "3:3:2023 3:3", 1, 1},
                                    {fresh, "7:7:2027 7:7", 0, 1}}));
    shell.answers = {backup};
    RunMainWindow(dialog, [&](GuiDriver& driver, HWND window) {
        driver.Post(window, WM_COMMAND, ID_ACTION_RESTORE);
        EXPECT_EQ(TakeMessages(driver), std::vector<std::string>{"Can not access " + gone});
        ASSERT_EQ(RowCount(window), 3);
        EXPECT_EQ(Cell(window, 0, 2), "Show") << "a listed item keeps its own state";
        EXPECT_EQ(Cell(window, 0, 3), "1:1:2026 1:1");
        EXPECT_EQ(Cell(window, 1, 0), fresh);
        EXPECT_EQ(Cell(window, 1, 2), "Hide");
        EXPECT_EQ(Cell(window, 1, 3), "5:12:2026 9:7") << "the recorded date, not today";
        EXPECT_EQ(Cell(window, 2, 0), shownFile);
        EXPECT_EQ(Cell(window, 2, 1), "File");
        EXPECT_EQ(Cell(window, 2, 2), "Show");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_BACKUP)));
    });
    // Entry state 0 leaves `fresh` hidden and system, while state 1 clears both attributes from
    // `shownFile`, which had them before the restore.
    EXPECT_EQ(VisibilityOf(fresh),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    EXPECT_EQ(VisibilityOf(shownFile), 0u);
    std::map<std::string, std::string> key = ReadCatalogueKey();
    // Three records at two values each make six, and the password adds one more, for seven.
    EXPECT_EQ(key.size(), 7u) << "three records and the password";
    // The restored items take record numbers 1 and 2, after the seeded record 0.
    EXPECT_EQ(key.at("VNT_1"), "0,0,5:12:2026 9:7");
    EXPECT_EQ(key.at("VNT_2"), "1,1,3:3:2023 3:3");
}

TEST_F(BackupCommandsTest, AFileThatIsNotABackupChangesNothing) {
    std::string listed = folder.Folder("listed");
    SeedCatalogueItem(0, listed, 0, 0, "1:1:2026 1:1");
    std::vector<unsigned char> good = ImageOf({{folder.Folder("new"), "1:1:2026 1:1", 0, 0}});
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"foreign", {'P', 'K', 3, 4, 0, 0, 0, 0}},
        {"truncated", std::vector<unsigned char>(good.begin(), good.end() - 3)},
        {"one byte changed",
         [&] {
             std::vector<unsigned char> damaged = good;
             // Flipping bits in the last byte makes a damaged image, which must be refused as
             // well.
             damaged[damaged.size() - 1] ^= 0x55;
             return damaged;
         }()},
    };
    // Answers are queued in case order and then the missing file, so each restore below opens the
    // next one.
    for (const Case& c : cases) shell.answers.push_back(folder.Path() + "\\" + c.name + ".vnbk");
    for (const Case& c : cases) WriteFileBytes(folder.Path() + "\\" + c.name + ".vnbk", c.bytes);
    shell.answers.push_back(folder.Missing("missing.vnbk"));
    RunMainWindow(dialog, [&](GuiDriver& driver, HWND window) {
        std::map<std::string, std::string> before = ReadCatalogueKey();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            driver.Post(window, WM_COMMAND, ID_ACTION_RESTORE);
            EXPECT_EQ(TakeMessages(driver),
                      std::vector<std::string>{"Can not access " + folder.Path() + "\\" + c.name +
                                               ".vnbk"});
            EXPECT_EQ(RowCount(window), 1);
            EXPECT_EQ(ReadCatalogueKey(), before);
        }
        driver.Post(window, WM_COMMAND, ID_ACTION_RESTORE);
        EXPECT_EQ(TakeMessages(driver),
                  std::vector<std::string>{"Can not access " + folder.Missing("missing.vnbk") +
                                           ": File not found."})
            << "the system's reason";
    });
    // The "new" folder keeps plain directory attributes, because the good entry was never applied.
    EXPECT_EQ(GetFileAttributesA((folder.Path() + "\\new").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

// However many entries a restore must refuse, each kind is told once: the first
// path and how many more.
TEST_F(BackupCommandsTest, RefusedEntriesAreToldOncePerKind) {
    std::vector<BackupEntry> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back({folder.Missing("gone " + std::to_string(i)), "1:1:2026 1:1", 0, 0});
    // Refused for access are the 40 missing paths, the relative ".", and the entry whose state
    // becomes 7. That is 42 in all, told as the first plus "41 more". "C:\" and the Windows folder
    // are told together as "and 1 more".
    entries.push_back({".", "1:1:2026 1:1", 0, 0});
    const std::size_t oddState = entries.size(); // its state byte is made 7 below
    entries.push_back({folder.Folder("odd state"), "1:1:2026 1:1", 0, 1});
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    entries.push_back({"C:\\", "1:1:2026 1:1", 0, 0});
    entries.push_back({windows, "1:1:2026 1:1", 0, 0});
    const std::string fine = folder.Folder("fine");
    entries.push_back({fine, "1:1:2026 1:1", 0, 0});
    std::vector<unsigned char> content = BackupContent(entries).bytes();
    // The offset assumes 8 bytes before the first entry's state byte, with each entry spanning 12
    // bytes plus its path and date. A 10-character path with a 12-character date, for example,
    // advances it by 34. The ASSERT confirms that state 1 sits there before it is changed.
    std::size_t stateByte = 8;
    for (std::size_t i = 0; i < oddState; ++i)
        stateByte += 12 + entries[i].path.size() + entries[i].date.size();
    ASSERT_EQ(content[stateByte], 1);
    content[stateByte] = 7;
    ByteBuffer image;
    // The altered content is compressed directly, because building the image from the entries
    // would lose the changed byte.
    ASSERT_TRUE(CompressBuffer(image, content.data(), static_cast<uint32_t>(content.size())));
    const std::string backup = folder.Path() + "\\refusals.vnbk";
    WriteFileBytes(backup, std::vector<unsigned char>(image.data(), image.data() + image.length()));
    shell.answers = {backup};
    RunMainWindow(dialog, [&](GuiDriver& driver, HWND window) {
        driver.Post(window, WM_COMMAND, ID_ACTION_RESTORE);
        EXPECT_EQ(TakeMessages(driver),
                  (std::vector<std::string>{
                      "Can not access " + entries[0].path + " and 41 more",
                      "Windows or this program needs this to stay visible: C:\\ and 1 more"}));
        ASSERT_EQ(RowCount(window), 1);
        EXPECT_EQ(Cell(window, 0, 0), fine);
    });
    // The folder of the refused odd-state entry keeps no hidden or system attributes, so refusals
    // leave the disk untouched.
    EXPECT_EQ(VisibilityOf(folder.Path() + "\\odd state"), 0u);
}
