// Find hidden items as a user meets it, on a real tree: the user's hidden folders
// and files among what Windows keeps hidden itself, items hidden only or system
// only, and listed items, one of them under another spelling. The search offers
// exactly the user's unlisted items; adding the checked ones lists them hidden,
// and showing them makes them visible and lists nothing.
#include "catalogue_fixture.h"
#include "main_window_fixture.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>

namespace {

// Each of the user's items is given both bits, and BothBits demands both. Items with only one bit
// (hidden-only.txt, system-only.dat, the "Hidden only" folder) are never in UsersUnlisted, while
// the both-bit file inside "Hidden only" is.
constexpr DWORD kBoth = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// One row of the found dialog. operator< compares the path alone, so a std::set keeps one row per
// path. operator== also compares the type and the box, so an EXPECT_EQ of two sets checks all
// three columns.
struct FoundRow {
    std::string path, type;
    bool checked;
    bool operator<(const FoundRow& other) const { return path < other.path; }
    bool operator==(const FoundRow& other) const {
        return path == other.path && type == other.type && checked == other.checked;
    }
};

// Lets gtest print the rows of a failed set comparison.
std::ostream& operator<<(std::ostream& out, const FoundRow& row) {
    return out << row.path << " | " << row.type << (row.checked ? " | checked" : " | unchecked");
}

// The found dialog's rows, sorted by path.
std::set<FoundRow> FoundRows(HWND dialog) {
    // The path is read from column 0 and the type from column 1. The order of the list does not
    // matter, because the set sorts the rows by path.
    HWND list = GetDlgItem(dialog, IDC_FOUND_LIST);
    std::set<FoundRow> rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        // The state image index sits in bits 12 to 15. With check boxes, 1 is unchecked and 2 is
        // checked: a state of 0x2000 shifts to 2 and reads as checked.
        const LRESULT state = SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
        rows.insert({ListCell(list, row, 0), ListCell(list, row, 1), (state >> 12) == 2});
    }
    return rows;
}

// Unchecks the row showing `path`, as a click on its box does.
void Uncheck(HWND dialog, const std::string& path) {
    // Every row is searched by its path cell. The first row that matches is set to state image 1,
    // which is unchecked.
    HWND list = GetDlgItem(dialog, IDC_FOUND_LIST);
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        if (ListCell(list, row, 0) != path) continue;
        LVITEMA item{};
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(1);
        // The message is sent, not posted, so it is handled on the dialog's thread before this
        // returns. The list view reports the change to its dialog, so the buttons react as they do
        // to a click.
        SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
        return;
    }
    // A path with no row fails the test but lets the script go on.
    ADD_FAILURE() << "no row " << path;
}

// The text is read by position and keeps the '&' mnemonic, so the tests compare it as written.
// Longer text is cut at 255 characters.
std::string MenuText(HMENU menu, UINT position) {
    char text[256] = {};
    GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

// Picks `searched` in the folder browser of Find hidden items, from the system
// menu, and returns the found dialog.
HWND Search(GuiDriver& driver, HWND window, ScriptedShell& shell, const std::string& searched) {
    // The scripted shell answers the folder browser with `searched`. The result is null when no
    // found dialog with the list control shows within the driver's wait.
    shell.answers = {searched};
    driver.Post(window, WM_SYSCOMMAND, IDM_FIND_HIDDEN_ITEMS);
    return driver.WaitForWindow("Find hidden items", IDC_FOUND_LIST);
}

// Presses `button` of the found dialog and waits until the main window takes
// input again.
void Press(GuiDriver& driver, HWND window, HWND dialog, int button) {
    // The click is only posted, so the dialog must first be gone. WaitUntilReady then flushes the
    // queue and waits until the main window is enabled again after the modal dialog.
    driver.Click(dialog, button);
    driver.WaitUntilGone(dialog);
    driver.WaitUntilReady(window);
}

bool BothBits(const std::string& path) { return (VisibilityOf(path) & kBoth) == kBoth; }

class FindHiddenTest : public MainWindowFixture {
protected:
    // The tree mixes the five items that must be offered with items that must not be: contents of
    // an offered folder, one-bit items, the files and folders Windows keeps hidden, and listed
    // items.
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The user's own hidden items, not listed.
        privateFolder = Hidden(folder.Folder("Private"), kBoth);
        // This file is not offered on its own, because its folder is offered already.
        Hidden(folder.File("Private\\inner.txt"), kBoth); // inside a found folder
        secret = Hidden(folder.File("secret.txt"), kBoth);
        folder.Folder("Docs");
        folder.Folder("Docs\\Old");
        // This folder lies two levels below visible folders, so the search must walk into folders
        // that are not hidden.
        diary = Hidden(folder.Folder("Docs\\Old\\Diary"), kBoth);
        Hidden(folder.Folder("Hidden only"), FILE_ATTRIBUTE_HIDDEN);
        deeper = Hidden(folder.File("Hidden only\\deeper.txt"), kBoth);
        // A non-ASCII name, so the path must survive the round trip into the dialog's cells.
        cyrillic = Hidden(folder.Folder("Личное"), kBoth);
        // Hidden only, system only.
        Hidden(folder.File("hidden-only.txt"), FILE_ATTRIBUTE_HIDDEN);
        Hidden(folder.File("system-only.dat"), FILE_ATTRIBUTE_SYSTEM);
        // What Windows and Explorer keep hidden.
        for (const char* file : {"desktop.ini", "Thumbs.db", "ehthumbs.db", "Docs\\desktop.ini"})
            Hidden(folder.File(file), kBoth);
        Hidden(folder.Folder("$Recycle.Bin"), kBoth);
        Hidden(folder.Folder("$Recycle.Bin\\S-1-5-21-1000"), kBoth);
        Hidden(folder.Folder("System Volume Information"), kBoth);
        Hidden(folder.File("System Volume Information\\tracking.log"), kBoth);
        // Listed: one as itself, one under drive Y:, another name of C:.
        listed = Hidden(folder.Folder("Listed"), kBoth);
        aliased = Hidden(folder.Folder("Aliased"), kBoth);
        // Seeding two records means the main window opens with rows 0 and 1. The tests' RowCount
        // of 2 stands for these two.
        SeedCatalogueItem(0, listed, ItemFolder, ItemHidden);
        // substr(2) drops the drive letter and its colon. "C:\x\Aliased" is stored as
        // "Y:\x\Aliased", so the search must see that both name one folder.
        SeedCatalogueItem(1, "Y:" + aliased.substr(2), ItemFolder, ItemHidden);
    }

    // The attributes are replaced by exactly `bits`. A failure is reported with the path, and the
    // path is returned so each call also names the item.
    static std::string Hidden(const std::string& path, DWORD bits) {
        EXPECT_TRUE(SetFileAttributesA(path.c_str(), bits)) << path;
        return path;
    }

    // All five rows start checked. The set's order by path makes the list order irrelevant.
    std::set<FoundRow> UsersUnlisted() const {
        return {{privateFolder, "Folder", true},
                {secret, "File", true},
                {diary, "Folder", true},
                {deeper, "File", true},
                {cyrillic, "Folder", true}};
    }

    std::string privateFolder, secret, diary, deeper, cyrillic, listed, aliased;
};

} // namespace

// The command must be third from the end, with a separator before it and About last. The item
// between it and About is not checked.
TEST_F(FindHiddenTest, TheSystemMenuOffersTheCommandBeforeAbout) {
    Run([](GuiDriver&, HWND window) {
        HMENU menu = GetSystemMenu(window, FALSE);
        const int count = GetMenuItemCount(menu);
        ASSERT_GE(count, 4);
        EXPECT_TRUE(GetMenuState(menu, count - 4, MF_BYPOSITION) & MF_SEPARATOR);
        EXPECT_EQ(GetMenuItemID(menu, count - 3), static_cast<UINT>(IDM_FIND_HIDDEN_ITEMS));
        EXPECT_EQ(MenuText(menu, count - 3), "Find &hidden items...");
        EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));
    });
}

TEST_F(FindHiddenTest, FindsExactlyTheUsersUnlistedItemsAndAddsTheCheckedOnesHidden) {
    std::set<FoundRow> offered;
    Run([&](GuiDriver& driver, HWND window) {
        // The two rows come from SetUp's seeded records.
        ASSERT_EQ(RowCount(window), 2);
        HWND dialog = Search(driver, window, shell, folder.Path());
        ASSERT_NE(dialog, nullptr);
        offered = FoundRows(dialog);
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FOUND_FOLDER)),
                  "5 items found in " + folder.Path());
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FOUND_NOTE)), "");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FOUND_ADD)));
        EXPECT_FALSE(IsWindowEnabled(window)) << "the dialog is modal";
        // `secret` is unchecked, so four items are added. After the two seeded rows they fill rows
        // 2 to 5.
        Uncheck(dialog, secret);
        Press(driver, window, dialog, IDC_FOUND_ADD);
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);

        // 2 seeded rows plus 4 added items gives 6.
        ASSERT_EQ(RowCount(window), 6);
        std::set<std::string> added;
        for (int row = 2; row < 6; ++row) {
            added.insert(Cell(window, row, 0));
            EXPECT_EQ(Cell(window, row, 2), "Hide") << Cell(window, row, 0);
        }
        EXPECT_EQ(added, std::set<std::string>({privateFolder, diary, deeper, cyrillic}));
        // `deeper` is the only file among the added items. The other three are folders.
        for (int row = 2; row < 6; ++row)
            EXPECT_EQ(Cell(window, row, 1), Cell(window, row, 0) == deeper ? "File" : "Folder");
    });
    // The offered rows are copied out during Run and compared here, after the window has closed.
    EXPECT_EQ(offered, UsersUnlisted());
    std::set<std::string> stored;
    for (const auto& [number, record] : ReadStoredRecords()) {
        stored.insert(record.first);
        // The third and fourth characters of each stored value must read "0,". The assertion's
        // message ties this to being stored hidden.
        EXPECT_EQ(record.second.substr(2, 2), "0,") << record.first << " is stored hidden";
    }
    EXPECT_EQ(stored, std::set<std::string>({listed, "Y:" + aliased.substr(2), privateFolder, diary,
                                             deeper, cyrillic}));
    // `secret` was not added, yet it keeps both bits: adding changes no attributes.
    for (const std::string& path : {privateFolder, diary, deeper, cyrillic, secret})
        EXPECT_TRUE(BothBits(path)) << path;
}

TEST_F(FindHiddenTest, ShowingTheFoundItemsMakesThemVisibleAndListsNothing) {
    // The catalogue is read before the run, so the end can show that Show wrote nothing to it.
    const std::map<std::string, std::string> before = ReadCatalogueKey();
    Run([&](GuiDriver& driver, HWND window) {
        HWND dialog = Search(driver, window, shell, folder.Path());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(FoundRows(dialog), UsersUnlisted());
        Uncheck(dialog, diary);
        Press(driver, window, dialog, IDC_FOUND_SHOW);
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
        // Shown items are not listed, so only the two seeded rows remain.
        EXPECT_EQ(RowCount(window), 2);
    });
    for (const std::string& path : {privateFolder, secret, deeper, cyrillic})
        EXPECT_EQ(VisibilityOf(path) & kBoth, 0u) << path;
    // Only the checked items lose their bits. Listed items and the items Windows keeps hidden are
    // left as they were.
    EXPECT_TRUE(BothBits(diary)) << "unchecked, it stays hidden";
    EXPECT_TRUE(BothBits(listed));
    EXPECT_TRUE(BothBits(aliased));
    EXPECT_TRUE(BothBits(folder.Path() + "\\desktop.ini"));
    EXPECT_EQ(ReadCatalogueKey(), before);
}

TEST_F(FindHiddenTest, CancelChangesNothingAndWithNoBoxCheckedNeitherChoiceIsOffered) {
    Run([&](GuiDriver& driver, HWND window) {
        HWND dialog = Search(driver, window, shell, folder.Path());
        ASSERT_NE(dialog, nullptr);
        for (const FoundRow& row : UsersUnlisted()) Uncheck(dialog, row.path);
        // With every box unchecked, both actions are disabled.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FOUND_ADD)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FOUND_SHOW)));
        // The lParam holds a repeat count of 1 and scan code 1, which is the Escape key. Flush
        // makes sure the key was dispatched before visibility is checked.
        driver.Post(GetDlgItem(dialog, IDC_FOUND_LIST), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        driver.Flush();
        EXPECT_TRUE(IsWindowVisible(dialog)) << "Escape closed the dialog";
        Press(driver, window, dialog, IDCANCEL);
        EXPECT_EQ(RowCount(window), 2);
    });
    for (const FoundRow& row : UsersUnlisted()) EXPECT_TRUE(BothBits(row.path)) << row.path;
    // Cancel stores nothing: the two seeded records remain.
    EXPECT_EQ(ReadStoredRecords().size(), 2u);
}

TEST_F(FindHiddenTest, TheListsContextMenuRunsTheCommand) {
    // This folder holds nothing hidden, so the command ends in a message instead of the found
    // dialog.
    const std::string empty = folder.Folder("Docs\\Old\\Empty");
    Run([&](GuiDriver& driver, HWND window) {
        shell.answers = {empty};
        HWND list = GetDlgItem(window, IDC_ITEM_LIST);
        // The (-1, -1) position is the form a keyboard-invoked context menu takes.
        driver.Post(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
        HWND menu = nullptr;
        // "#32768" is the class of a popup menu window. The loop polls for up to 100 × 50 ms = 5
        // s.
        for (int tries = 0; tries < 100 && !menu; ++tries, Sleep(50))
            menu = FindWindowA("#32768", nullptr);
        ASSERT_NE(menu, nullptr) << "no context menu";
        // MN_GETHMENU gives the menu behind the popup window, so its items can be read.
        HMENU items = reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0));
        ASSERT_EQ(GetMenuItemCount(items), 1);
        EXPECT_EQ(GetMenuItemID(items, 0), static_cast<UINT>(IDM_FIND_HIDDEN_ITEMS));
        EXPECT_EQ(MenuText(items, 0), "Find &hidden items...");
        // Down moves to the only item, and Return chooses it.
        driver.Post(menu, WM_KEYDOWN, VK_DOWN, 0);
        driver.Post(menu, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(TakeMessage(driver),
                  "No hidden folders or files outside the list were found in " + empty);
    });
}

TEST_F(FindHiddenTest, AFolderThatCannotBeReadIsToldAndNothingIsOffered) {
    // `gone` is a folder that does not exist, so the search reports that it cannot be read.
    const std::string gone = folder.Missing("gone");
    Run([&](GuiDriver& driver, HWND window) {
        shell.answers = {gone};
        driver.Post(window, WM_SYSCOMMAND, IDM_FIND_HIDDEN_ITEMS);
        EXPECT_EQ(TakeMessage(driver), "Can not access " + gone);
        // An empty answer stands for a cancelled folder browser.
        shell.answers = {""}; // the folder browser cancelled
        driver.Post(window, WM_SYSCOMMAND, IDM_FIND_HIDDEN_ITEMS);
        // Flush lets the command run to its end, so the two checks below find nothing only because
        // nothing opened.
        driver.Flush();
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
        EXPECT_EQ(driver.FindWindowNow("Find hidden items"), nullptr);
    });
}

// C:\links\data is a link to C:\identity-data (wine-run.sh): the walk does not
// enter links, and a tree reached through one is the tree itself, whose listed
// items are known however they are reached.
TEST_F(FindHiddenTest, LinksAreNotEnteredAndATreeReachedThroughOneKnowsItsListedItems) {
    // The process id makes the folder's name its own, so runs that share C:\identity-data do not
    // collide.
    const std::string own = "C:\\identity-data\\find-" + std::to_string(GetCurrentProcessId());
    const std::string kept = own + "\\Kept", lost = own + "\\Lost";
    CreateDirectoryA(own.c_str(), nullptr);
    for (const std::string& path : {kept, lost}) {
        CreateDirectoryA(path.c_str(), nullptr);
        SetFileAttributesA(path.c_str(), kBoth);
    }
    // Resetting the catalogue drops SetUp's two records, so the main window's rows are Kept and
    // whatever is added.
    ResetCatalogueKey();
    SeedCatalogueItem(0, kept, ItemFolder, ItemHidden);
    // The substr keeps the last component with its backslash. "C:\identity-data\find-42" becomes
    // "C:\links\data\find-42".
    const std::string throughLink = "C:\\links\\data" + own.substr(own.find_last_of('\\'));
    Run([&](GuiDriver& driver, HWND window) {
        shell.answers = {"C:\\links"};
        driver.Post(window, WM_SYSCOMMAND, IDM_FIND_HIDDEN_ITEMS);
        // C:\links holds the link, which is not entered, so nothing hidden is found there.
        EXPECT_EQ(TakeMessage(driver),
                  "No hidden folders or files outside the list were found in C:\\links");
        HWND dialog = Search(driver, window, shell, throughLink);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(FoundRows(dialog),
                  std::set<FoundRow>({{throughLink + "\\Lost", "Folder", true}}));
        // Enter presses Add to the list.
        driver.Post(GetDlgItem(dialog, IDC_FOUND_LIST), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        driver.WaitUntilGone(dialog);
        driver.WaitUntilReady(window);
        ASSERT_EQ(RowCount(window), 2);
        // Row 0 is Kept. The new row keeps the path it was found under, the one through the link.
        EXPECT_EQ(Cell(window, 1, 0), throughLink + "\\Lost");
        EXPECT_EQ(Cell(window, 1, 2), "Hide");
        // Listed through the link, it is known through its own name too.
        shell.answers = {own};
        driver.Post(window, WM_SYSCOMMAND, IDM_FIND_HIDDEN_ITEMS);
        EXPECT_EQ(TakeMessage(driver),
                  "No hidden folders or files outside the list were found in " + own);
    });
    EXPECT_TRUE(BothBits(lost));
    for (const std::string& path : {kept, lost}) {
        // The attributes are cleared before the folders are removed, so the next run meets no
        // leftovers.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveDirectoryA(path.c_str());
    }
    RemoveDirectoryA(own.c_str());
}

namespace {
// Enough folders that the search outlasts the progress dialog's delay (Wine
// reads about ten thousand folders a second here).
constexpr int kManyFolders = 5000;

// The fixture seeds no records, so the main window starts with no rows.
class LongSearchTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // In groups of fifty: Wine looks through a whole folder for each new name.
        for (int i = 0; i < kManyFolders; ++i) {
            const std::string group = folder.Path() + "\\group " + std::to_string(i / 50);
            if (i % 50 == 0) CreateDirectoryA(group.c_str(), nullptr);
            CreateDirectoryA((group + "\\item " + std::to_string(i)).c_str(), nullptr);
        }
        // The one hidden item among all 5000 folders.
        lost = folder.Folder("group 99\\item 4999\\lost");
        SetFileAttributesA(lost.c_str(), kBoth);
    }

    std::string lost;
};

// The progress window carries the program's caption and a progress bar.
HWND WaitForProgress(GuiDriver& driver) {
    return driver.WaitForWindow("VARN Folder Dizud", IDC_PROGRESS_BAR);
}
} // namespace

TEST_F(LongSearchTest, TheSearchShowsItsProgressAndCancelOffersNothing) {
    Run([&](GuiDriver& driver, HWND window) {
        shell.answers = {folder.Path()};
        driver.Post(window, WM_SYSCOMMAND, IDM_FIND_HIDDEN_ITEMS);
        HWND progress = WaitForProgress(driver);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(WindowText(GetDlgItem(progress, IDC_PROGRESS_TEXT)),
                  "Searching for hidden items...");
        // While the search runs, the main window is disabled.
        EXPECT_FALSE(IsWindowEnabled(window)) << "no other command may start meanwhile";
        driver.Click(progress, IDCANCEL);
        driver.WaitUntilGone(progress);
        driver.WaitUntilReady(window);
        driver.Flush();
        // A search cancelled before its end offers no found dialog and shows no message.
        EXPECT_EQ(driver.FindWindowNow("Find hidden items"), nullptr)
            << "the search ended before Cancel";
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);

        // Let run, the search finds the one hidden folder among them all.
        HWND found = Search(driver, window, shell, folder.Path());
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(FoundRows(found), std::set<FoundRow>({{lost, "Folder", true}}));
        // Cancel in the found dialog adds nothing, so the list stays empty.
        Press(driver, window, found, IDCANCEL);
        EXPECT_EQ(RowCount(window), 0);
    });
    // The folder keeps both bits after Cancel.
    EXPECT_TRUE(BothBits(lost));
}

TEST_F(LongSearchTest, ClosingTheWindowDuringASearchClosesItOnceTheCurrentFolderIsRead) {
    Run([&](GuiDriver& driver, HWND window) {
        shell.answers = {folder.Path()};
        driver.Post(window, WM_SYSCOMMAND, IDM_FIND_HIDDEN_ITEMS);
        ASSERT_NE(WaitForProgress(driver), nullptr);
        // The close is posted while the search is running. The window is gone only once the search
        // stops, and no found dialog is left behind.
        driver.Post(window, WM_CLOSE);
        driver.WaitUntilGone(window);
        EXPECT_FALSE(IsWindow(window)) << "the window stayed open";
        EXPECT_EQ(driver.FindWindowNow("Find hidden items"), nullptr);
    });
}
