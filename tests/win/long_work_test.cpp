// Long commands as a user meets them: the window keeps answering, a progress
// dialog offers Cancel, and closing the window waits for the current item. Whatever
// stops the work, every item done is stored in its new state and no other item
// changed. Also: the rows as other programs read them.
#include "backup/backup_file.h"
#include "backup/backup_image.h"
#include "catalogue_fixture.h"
#include "main_window_fixture.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// Enough folders that the work outlasts the progress dialog's delay and the
// click on its Cancel, on a fast machine too (with 2,500, a restore could end
// before the click arrived).
constexpr int kManyItems = 5000;

class LongWorkTest : public MainWindowFixture {
protected:
    // In groups of fifty: Wine looks through a whole folder for each new name.
    std::vector<std::string> MakeFolders(int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            const std::string group = folder.Path() + "\\group " + std::to_string(i / 50);
            if (i % 50 == 0) CreateDirectoryA(group.c_str(), nullptr);
            paths.push_back(group + "\\item " + std::to_string(i));
            CreateDirectoryA(paths.back().c_str(), nullptr);
        }
        return paths;
    }

    // Every folder is hidden exactly when it is stored, and the rows are the
    // stored records: the promise, after work stopped half way.
    void ExpectDiskAndStoreAgree(const std::vector<std::string>& paths, int rows) {
        std::set<std::string> stored;
        for (const auto& [number, record] : ReadStoredRecords()) {
            stored.insert(record.first);
            EXPECT_EQ(record.second.substr(0, 4), "0,0,") << record.first;
        }
        EXPECT_EQ(static_cast<int>(stored.size()), rows);
        for (const std::string& path : paths)
            EXPECT_EQ((VisibilityOf(path) & kHiddenBits) == kHiddenBits, stored.count(path) == 1)
                << path;
    }
};

// The progress dialog, found once it shows.
HWND WaitForProgress(GuiDriver& driver) {
    return driver.WaitForWindow("VARN Folder Dizud", IDC_PROGRESS_BAR);
}

// The window answers a message within a few seconds (it is not frozen).
bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

} // namespace

TEST_F(LongWorkTest, CancellingARestoreKeepsWhatWasDoneAndTouchesNothingElse) {
    const std::vector<std::string> paths = MakeFolders(kManyItems);
    std::vector<BackupEntry> entries;
    for (const std::string& path : paths) entries.push_back({path, "1:2:2026 3:4", 0, 0});
    ByteBuffer image;
    ASSERT_TRUE(MakeBackupImage(BackupContent(entries), image));
    const std::string backup = folder.Path() + "\\many.vnbk";
    ASSERT_TRUE(WriteNewFile(backup, image));
    shell.answers = {backup};
    int rows = 0;
    Run([&](GuiDriver& driver, HWND window) {
        driver.Post(window, WM_COMMAND, ID_ACTION_RESTORE);
        HWND progress = WaitForProgress(driver);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(WindowText(GetDlgItem(progress, IDC_PROGRESS_TEXT)), "Restoring the items...");
        EXPECT_TRUE(Answers(window));
        EXPECT_FALSE(IsWindowEnabled(window)) << "no other command may start meanwhile";
        driver.Click(progress, IDCANCEL);
        driver.WaitUntilGone(progress);
        driver.Flush();
        EXPECT_TRUE(IsWindowEnabled(window));
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
        rows = RowCount(window);
    });
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, kManyItems) << "Cancel came after the work had ended";
    ExpectDiskAndStoreAgree(paths, rows);
}

TEST_F(LongWorkTest, ClosingDuringRemoveAllWaitsForTheCurrentItemThenCloses) {
    const std::vector<std::string> paths = MakeFolders(kManyItems);
    for (int i = 0; i < kManyItems; ++i) {
        SetFileAttributesA(paths[i].c_str(), kHiddenBits);
        SeedCatalogueItem(i, paths[i], 0, 0);
    }
    Run([&](GuiDriver& driver, HWND window) {
        ASSERT_EQ(RowCount(window), kManyItems);
        driver.Post(window, WM_COMMAND, ID_ACTION_REMOVE_ALL);
        HWND question = driver.WaitForWindow("Confirm");
        ASSERT_NE(question, nullptr);
        driver.Post(question, WM_COMMAND, IDYES);
        ASSERT_NE(WaitForProgress(driver), nullptr);
        driver.Post(window, WM_CLOSE);
        driver.WaitUntilGone(window);
        EXPECT_FALSE(IsWindow(window)) << "the window stayed open";
    });
    const int left = static_cast<int>(ReadStoredRecords().size());
    EXPECT_GT(left, 0) << "the close came after the work had ended";
    EXPECT_LT(left, kManyItems);
    ExpectDiskAndStoreAgree(paths, left);
}

// Screen readers and other programs read rows with LVM_GETITEMTEXT, the item
// structure and text buffer in the list's own process.
TEST_F(LongWorkTest, RowsReadBackAsAnotherProcessReadsThem) {
    const std::string photos = folder.Folder("Photos"), notes = folder.File("notes.txt");
    SeedCatalogueItem(0, photos, 0, 0);
    SeedCatalogueItem(1, notes, 1, 1, "5:12:2026 9:7");
    Run([&](GuiDriver&, HWND window) {
        HWND list = GetDlgItem(window, IDC_ITEM_LIST);
        DWORD processId = 0;
        GetWindowThreadProcessId(list, &processId);
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                     FALSE, processId);
        ASSERT_NE(process, nullptr);
        constexpr SIZE_T kText = 512;
        auto* remote = static_cast<BYTE*>(
            VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + kText, MEM_COMMIT, PAGE_READWRITE));
        ASSERT_NE(remote, nullptr);
        const auto read = [&](int row, int column) {
            LVITEMA item{};
            item.iSubItem = column;
            item.pszText = reinterpret_cast<char*>(remote + sizeof(LVITEMA));
            item.cchTextMax = kText;
            char text[kText] = {};
            WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
            WriteProcessMemory(process, remote + sizeof(LVITEMA), text, kText, nullptr);
            SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote));
            ReadProcessMemory(process, remote + sizeof(LVITEMA), text, kText - 1, nullptr);
            return std::string(text);
        };
        const std::vector<std::vector<std::string>> expected = {
            {photos, "Folder", "Hide", "1:2:2026 3:4"}, {notes, "File", "Show", "5:12:2026 9:7"}};
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(read(row, column), expected[row][column]) << row << "," << column;
        EXPECT_EQ(read(2, 0), "") << "no row past the last";
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        CloseHandle(process);
    });
}
