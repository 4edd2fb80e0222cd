// The item commands as a user meets them in the main window: the list, the
// command states, the questions and the messages.
#include "main_window_fixture.h"
#include "resources/resource_ids.h"
#include "security/stored_password.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// Looks through each drop-down of the window's menu bar for the command. Before reading the grey
// state, it sends the message that comes just before a drop-down is shown, so the result matches
// what a user opening that menu would see. If no drop-down holds the id, the test fails and the
// function returns false.
bool MenuItemEnabled(HWND window, UINT id) {
    HMENU bar = GetMenu(window);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        HMENU dropDown = GetSubMenu(bar, i);
        // GetMenuState answers -1 (every bit set) when this drop-down has no such item, so the
        // search moves on to the next one.
        if (GetMenuState(dropDown, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(dropDown),
                     MAKELPARAM(i, FALSE));
        return !(GetMenuState(dropDown, id, MF_BYCOMMAND) & MF_GRAYED);
    }
    ADD_FAILURE() << "no menu item " << id;
    return false;
}

// Leaves exactly the given row selected and focused. A negative row leaves nothing selected, which
// lets tests check the command states of an empty selection.
void Select(HWND window, int row) {
    HWND list = GetDlgItem(window, IDC_ITEM_LIST);
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 applies the change to every row. Because the state is 0 under this mask, it clears
    // both selection and focus everywhere before one row is set.
    SendMessageA(list, LVM_SETITEMSTATE, -1, reinterpret_cast<LPARAM>(&item)); // clear all
    if (row < 0) return;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// Answers the "Confirm" question and returns its text ("" if none came).
std::string AnswerQuestion(GuiDriver& driver, int answer) {
    // Returns an empty string if no "Confirm" box appears, so callers that check the text notice a
    // missing question.
    HWND box = driver.WaitForWindow("Confirm");
    if (!box) return "";
    char text[256] = {};
    // Reads the message box's text from its static control, whose id is 0xFFFF.
    GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
    // The answer (IDYES or IDNO) is sent as the id of the pressed button. Waiting for the box to
    // close means the next step sees the outcome of the answer.
    driver.Post(box, WM_COMMAND, answer, 0);
    driver.WaitUntilGone(box);
    return text;
}

class ItemCommandsTest : public MainWindowFixture {
protected:
    // The key's values but the password, which must be there.
    static std::map<std::string, std::string> StoredItems() {
        // Exactly one value must be erased. A key that has lost the password value fails here, so
        // the map returned holds only the item records' values.
        std::map<std::string, std::string> values = ReadCatalogueKey();
        EXPECT_EQ(values.erase(kVerifierValueName), 1u) << "the password value is gone";
        return values;
    }
};

} // namespace

TEST_F(ItemCommandsTest, TheListShowsFourColumnsAndOneRowPerItem) {
    std::string photos = folder.Folder("Photos"), notes = folder.File("notes.txt");
    SeedCatalogueItem(0, photos, 0, 0);
    SeedCatalogueItem(1, notes, 1, 1);
    Run([&](GuiDriver&, HWND window) {
        HWND list = GetDlgItem(window, IDC_ITEM_LIST);
        EXPECT_EQ(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0x531);
        RECT client;
        GetClientRect(list, &client);
        const int width = client.right;
        const char* headings[] = {"Path", "Type", "State", "Date"};
        // Path gets half the list's width, and Type and State a seventh each. Integer division
        // leaves any remainder to Date. For example, with a width of 700 the columns are 350, 100,
        // 100 and then 150.
        const int widths[] = {width / 2, width / 7, width / 7};
        int total = 0;
        for (int column = 0; column < 4; ++column) {
            char text[64] = {};
            LVCOLUMNA info{};
            info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            info.pszText = text;
            info.cchTextMax = sizeof(text);
            ASSERT_TRUE(
                SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&info)));
            EXPECT_STREQ(text, headings[column]);
            EXPECT_EQ(info.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
            // The Date column's width is checked only through the total below.
            if (column < 3) {
                EXPECT_EQ(info.cx, widths[column]) << column;
            }
            total += info.cx;
        }
        EXPECT_EQ(total, width) << "the date column fills the rest";

        // The seeds show how the fields are read: type 0 with state 0 appears as Folder/Hide, and
        // type 1 with state 1 as File/Show.
        ASSERT_EQ(RowCount(window), 2);
        EXPECT_EQ(Cell(window, 0, 0), photos);
        EXPECT_EQ(Cell(window, 0, 1), "Folder");
        EXPECT_EQ(Cell(window, 0, 2), "Hide");
        EXPECT_EQ(Cell(window, 0, 3), "1:2:2026 3:4");
        EXPECT_EQ(Cell(window, 1, 1), "File");
        EXPECT_EQ(Cell(window, 1, 2), "Show");
    });
}

// Each command has an active button and a twin ending in _OFF. Exactly one of the pair is visible,
// the twin is never enabled, and the menu item is enabled only when the command is offered. Backup
// is offered whatever the selection, as long as the list has rows.
TEST_F(ItemCommandsTest, CommandStatesFollowTheSelection) {
    SeedCatalogueItem(0, folder.Folder("hidden"), 0, 0);
    SeedCatalogueItem(1, folder.Folder("shown"), 0, 1);
    struct Situation {
        const char* name;
        int row;
        bool show, hide, remove;
    };
    const Situation situations[] = {
        {"none selected", -1, false, false, false},
        {"hidden item selected", 0, true, false, true},
        {"shown item selected", 1, false, true, true},
        {"nothing selected again", -1, false, false, false},
    };
    Run([&](GuiDriver&, HWND window) {
        for (const Situation& s : situations) {
            SCOPED_TRACE(s.name);
            Select(window, s.row);
            const std::tuple<int, int, UINT, bool> pairs[] = {
                {IDC_SHOW, IDC_SHOW_OFF, ID_FILE_SHOW, s.show},
                {IDC_HIDE, IDC_HIDE_OFF, ID_FILE_HIDE, s.hide},
                {IDC_REMOVE, IDC_REMOVE_OFF, ID_ACTION_REMOVE_ITEM, s.remove},
                {IDC_BACKUP, IDC_BACKUP_OFF, ID_ACTION_BACKUP, true},
            };
            for (const auto& [active, twin, menu, offered] : pairs) {
                SCOPED_TRACE(active);
                EXPECT_EQ(IsWindowVisible(GetDlgItem(window, active)) != FALSE, offered);
                if (offered) {
                    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, active)));
                }
                EXPECT_EQ(IsWindowVisible(GetDlgItem(window, twin)) != FALSE, !offered);
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, twin)));
                EXPECT_EQ(MenuItemEnabled(window, menu), offered);
            }
            // The whole-list commands depend only on the list having rows, not on the selection.
            for (UINT menu : {ID_FILE_HIDE_ALL, ID_FILE_SHOW_ALL, ID_ACTION_REMOVE_ALL})
                EXPECT_TRUE(MenuItemEnabled(window, menu)) << menu;
        }
    });
}

TEST_F(ItemCommandsTest, AddingThroughThePickers) {
    std::string photos = folder.Folder("Photos"), letter = folder.File("letter.txt");
    const std::string gone = folder.Missing("gone");
    // Each picker call takes the next answer in turn: a folder, the same folder again, a cancel, a
    // file, a missing folder, and a folder Wine will not let be hidden.
    shell.answers = {photos, photos, "", letter, gone, "Z:\\proc\\1"};
    Run([&](GuiDriver& driver, HWND window) {
        driver.Click(window, IDC_ADD_FOLDER);
        driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER); // the same folder again
        driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER); // cancelled
        driver.Click(window, IDC_ADD_FILE);
        // Flush lets the posted commands run before the list is checked.
        driver.Flush();
        ASSERT_EQ(RowCount(window), 2) << "a duplicate or a cancel added a row";
        EXPECT_EQ(Cell(window, 1, 0), letter);
        EXPECT_EQ(Cell(window, 1, 1), "File");
        EXPECT_EQ(Cell(window, 1, 2), "Hide");
        EXPECT_EQ(shell.lastFilter, "All Files (*.*)|*.*||");
        // Adding an item hides it by setting both the hidden and the system attributes.
        EXPECT_EQ(VisibilityOf(letter),
                  static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
        EXPECT_TRUE(MenuItemEnabled(window, ID_ACTION_REMOVE_ALL));
        // Nothing is selected, so the Remove button stays hidden even though Remove All is
        // enabled.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_REMOVE)));

        // A folder that is not there is refused; one that cannot be hidden (under
        // Wine, a process folder) is listed as shown. The user hears why, with
        // the system's reason.
        driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
        EXPECT_EQ(TakeMessage(driver), "Can not access " + gone);
        EXPECT_EQ(RowCount(window), 2);
        driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
        EXPECT_EQ(TakeMessage(driver), "Failed to hide folder: Access denied.");
        // Row 2 is the process folder. It is kept in the list, but with the state Show.
        EXPECT_EQ(Cell(window, 2, 2), "Show");
    });
    // Each record takes two values in the key, so six values means three records: Photos, the
    // letter and the process folder.
    EXPECT_EQ(StoredItems().size(), 6u) << "three records";
}

TEST_F(ItemCommandsTest, RemovingAHiddenItemAsksFirst) {
    std::string hidden = folder.Folder("hidden"), shown = folder.Folder("shown");
    SeedCatalogueItem(0, hidden, 0, 0);
    SeedCatalogueItem(1, shown, 0, 1);
    Run([&](GuiDriver& driver, HWND window) {
        Select(window, 0);
        driver.Click(window, IDC_REMOVE);
        // Answering No keeps both the row and the folder's hidden and system attributes.
        EXPECT_EQ(AnswerQuestion(driver, IDNO),
                  "This action will un-hide the folder. Press yes to continue.");
        driver.Flush();
        EXPECT_EQ(RowCount(window), 2);
        EXPECT_EQ(VisibilityOf(hidden),
                  static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

        Select(window, 0);
        driver.Post(window, WM_COMMAND, ID_ACTION_REMOVE_ITEM);
        AnswerQuestion(driver, IDYES);
        driver.Flush();
        ASSERT_EQ(RowCount(window), 1);
        EXPECT_EQ(Cell(window, 0, 0), shown);
        // Answering Yes removes the row and clears the folder's attributes to 0.
        EXPECT_EQ(VisibilityOf(hidden), 0u);

        // A shown item goes without a question.
        Select(window, 0);
        driver.Click(window, IDC_REMOVE);
        driver.Flush();
        EXPECT_EQ(RowCount(window), 0);
        // With the list empty, Backup and Hide All go unoffered as well.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_BACKUP)));
        EXPECT_FALSE(MenuItemEnabled(window, ID_FILE_HIDE_ALL));
        EXPECT_FALSE(MenuItemEnabled(window, ID_ACTION_BACKUP));
    });
    EXPECT_TRUE(StoredItems().empty());
}

TEST_F(ItemCommandsTest, RemoveAllAsksEvenWhenEverythingIsShown) {
    SeedCatalogueItem(0, folder.Folder("a"), 0, 1);
    SeedCatalogueItem(1, folder.File("b"), 1, 1);
    Run([&](GuiDriver& driver, HWND window) {
        driver.Post(window, WM_COMMAND, ID_ACTION_REMOVE_ALL);
        // Remove All asks even though both items are already shown.
        EXPECT_EQ(AnswerQuestion(driver, IDNO),
                  "This action will un-hide all folder. Press yes to continue.");
        driver.Flush();
        EXPECT_EQ(RowCount(window), 2);
        driver.Post(window, WM_COMMAND, ID_ACTION_REMOVE_ALL);
        AnswerQuestion(driver, IDYES);
        driver.Flush();
        EXPECT_EQ(RowCount(window), 0);

        // On an empty list nothing is asked.
        driver.Post(window, WM_COMMAND, ID_ACTION_REMOVE_ALL);
        driver.Flush();
        EXPECT_EQ(RowCount(window), 0);
    });
    EXPECT_TRUE(StoredItems().empty());
}

TEST_F(ItemCommandsTest, ShowAndHideReportFailuresAndRefreshTheSelection) {
    std::string present = folder.Folder("present");
    SeedCatalogueItem(0, present, 0, 1);
    // Row 1 names a folder that does not exist and is stored as hidden, so showing it has to fail.
    SeedCatalogueItem(1, folder.Missing("gone"), 0, 0);
    Run([&](GuiDriver& driver, HWND window) {
        Select(window, 1);
        driver.Click(window, IDC_SHOW);
        EXPECT_EQ(TakeMessage(driver), "Failed to show folder: File not found.");
        // A failed show keeps the row's state as Hide.
        EXPECT_EQ(Cell(window, 1, 2), "Hide");

        // Hide All changes the selected item's state: its commands follow.
        Select(window, 0);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_HIDE)));
        // Hide All hides the selected folder in row 0. Its Show and Hide commands must swap
        // without a new selection.
        driver.Post(window, WM_COMMAND, ID_FILE_HIDE_ALL);
        driver.Flush();
        EXPECT_EQ(Cell(window, 0, 2), "Hide");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_SHOW)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_HIDE)));
        EXPECT_TRUE(MenuItemEnabled(window, ID_FILE_SHOW));

        driver.Post(window, WM_COMMAND, ID_FILE_SHOW_ALL);
        // Show All shows the present folder and reports the missing one in a single message.
        EXPECT_EQ(TakeMessage(driver), "Failed to show some folder: File not found.");
        EXPECT_EQ(Cell(window, 0, 2), "Show");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_HIDE)));

        driver.Click(window, IDC_HIDE);
        driver.Flush();
        EXPECT_EQ(Cell(window, 0, 2), "Hide");
        EXPECT_EQ(VisibilityOf(present),
                  static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    });
    // The record value holds type, state and date separated by commas. Here 0,0 means a folder
    // left hidden by the last Hide.
    EXPECT_EQ(ReadCatalogueKey().at("VNT_0"), "0,0,1:2:2026 3:4");
}

TEST_F(ItemCommandsTest, AddingTellsWhyAnItemIsRefused) {
    const std::string kept = folder.Folder("kept");
    shell.answers = {"C:\\", kept, kept};
    Run([&](GuiDriver& driver, HWND window) {
        driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
        // The drive root is refused as guarded, and the message names it.
        EXPECT_EQ(TakeMessage(driver), "Windows or this program needs this to stay visible: C:\\");
        DeleteCatalogueKey(); // storing fails from here on
        driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
        EXPECT_EQ(TakeMessage(driver), "Failed to modify registry: File not found.");
        EXPECT_EQ(RowCount(window), 0);
        // When storing the record fails, the folder must not stay hidden, because no record would
        // name it.
        EXPECT_EQ(VisibilityOf(kept), 0u) << "hidden without a record";
        // The key is made again here, but without the password value.
        ResetCatalogueKey();
        driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
        driver.Flush();
        EXPECT_EQ(RowCount(window), 1);
    });
    EXPECT_EQ(VisibilityOf(kept),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    // Since the recreated key has no password value, two values are the two values of the one
    // record.
    EXPECT_EQ(ReadCatalogueKey().size(), 2u) << "one record; the password went with the key";
}
