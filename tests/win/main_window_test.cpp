// The main window as a user meets it: controls, menu states, keyboard, system menu.
#include "framework/main_window.h"
#include "main_window_fixture.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using MainWindowTest = MainWindowFixture;

// Position and size convert separately, as when the dialog creates its controls.
RECT DialogUnitsToClient(HWND dialog, int left, int top, int width, int height) {
    // Here the RECT's right and bottom hold width and height, so MapDialogRect converts position
    // and size each on their own before they are added; for the list at 10,116 sized 478 by 135,
    // the far edge is the converted left plus the converted width, which may differ by a pixel
    // from converting 488 directly.
    RECT units{left, top, width, height};
    MapDialogRect(dialog, &units);
    return RECT{units.left, units.top, units.left + units.right, units.top + units.bottom};
}

RECT ClientRectOf(HWND dialog, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // With a count of 2 the RECT is read as its two corner POINTs, so both corners move from
    // screen coordinates into the dialog's client area.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string MenuText(HMENU menu, UINT position) {
    char text[256] = {};
    // MF_BYPOSITION counts every entry, separators included, and the text comes back as stored,
    // ampersand mnemonic marks and all, which the system menu check relies on.
    GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

} // namespace

TEST_F(MainWindowTest, EmptyCatalogueGreysTheItemCommandsAndShowsTheDisabledTwins) {
    struct MenuItem {
        int dropDown;
        const char* text;
        UINT id;
        bool enabled;
    };
    // Listed in menu order: the loop counts positions per drop-down from this order, so an item
    // moved in the template fails both the id and the text check.
    const MenuItem items[] = {
        {0, "Add Folder", ID_FILE_ADD_FOLDER, true},
        {0, "Add File", ID_FILE_ADD_FILE, true},
        {0, "Hide", ID_FILE_HIDE, false},
        {0, "Show", ID_FILE_SHOW, false},
        {0, "Hide All", ID_FILE_HIDE_ALL, false},
        {0, "Show All", ID_FILE_SHOW_ALL, false},
        {1, "Remove Item", ID_ACTION_REMOVE_ITEM, false},
        {1, "Remove All", ID_ACTION_REMOVE_ALL, false},
        {1, "Backup", ID_ACTION_BACKUP, false},
        {1, "Restore", ID_ACTION_RESTORE, true},
        {2, "Change Password", ID_SECURITY_CHANGE_PASSWORD, true},
        {3, "About", ID_HELP_ABOUT, true},
    };
    const char* dropDowns[] = {"File", "Action", "Security", "Help"};

    Run([&](GuiDriver&, HWND window) {
        HMENU bar = GetMenu(window);
        ASSERT_EQ(GetMenuItemCount(bar), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(MenuText(bar, i), dropDowns[i]);
            // Each drop-down is announced as about to open, with its position and FALSE for not
            // the system menu, so the window's update pass sets the grey states before they are
            // read; without it the states would be whatever the template gave.
            SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(bar, i)),
                         MAKELPARAM(i, FALSE));
        }
        int positions[4] = {};
        for (const MenuItem& item : items) {
            SCOPED_TRACE(item.text);
            HMENU dropDown = GetSubMenu(bar, item.dropDown);
            // Post-increment: the first File item is read at position 0, the second at 1, and so
            // on; after the loop each counter equals the number of items listed for that
            // drop-down.
            int position = positions[item.dropDown]++;
            EXPECT_EQ(GetMenuItemID(dropDown, position), item.id);
            EXPECT_EQ(MenuText(dropDown, position), item.text);
            bool greyed = GetMenuState(dropDown, item.id, MF_BYCOMMAND) & MF_GRAYED;
            EXPECT_EQ(!greyed, item.enabled);
        }
        // A drop-down with an entry not in the table has a count above its counter and fails here.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, i)), positions[i]) << dropDowns[i];

        // With no items, each item button is hidden and its twin, which sits in the same place,
        // shows greyed instead.
        const std::pair<int, int> pairs[] = {{IDC_SHOW, IDC_SHOW_OFF},
                                             {IDC_HIDE, IDC_HIDE_OFF},
                                             {IDC_REMOVE, IDC_REMOVE_OFF},
                                             {IDC_BACKUP, IDC_BACKUP_OFF}};
        for (const auto& [active, twin] : pairs) {
            SCOPED_TRACE(active);
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, active)));
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, twin)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, twin)));
        }
        // Only the add buttons stay shown and enabled on an empty catalogue.
        for (int id : {IDC_ADD_FOLDER, IDC_ADD_FILE}) {
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, id)));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, id)));
        }
    });
}

TEST_F(MainWindowTest, MenuItemsWithoutAnUpdateEntryKeepTheirState) {
    Run([](GuiDriver&, HWND window) {
        HMENU file = GetSubMenu(GetMenu(window), 0);
        // Add Folder is greyed by hand; after the popup message it must still be grey, so the
        // update pass leaves items it has no entry for as they are, while Add File stays enabled.
        EnableMenuItem(file, ID_FILE_ADD_FOLDER, MF_BYCOMMAND | MF_GRAYED);
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
        EXPECT_TRUE(GetMenuState(file, ID_FILE_ADD_FOLDER, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(GetMenuState(file, ID_FILE_ADD_FILE, MF_BYCOMMAND) & MF_GRAYED);
    });
}

TEST_F(MainWindowTest, EscapeLeavesTheWindowOpen) {
    INT_PTR result = Run([](GuiDriver& driver, HWND window) {
        HWND list = GetDlgItem(window, IDC_ITEM_LIST);
        // Escape reaches the list as a key press and as a character, and the window directly; the
        // flush lets all three be handled before visibility is checked.
        driver.Post(list, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        driver.Post(list, WM_CHAR, 27, 0x00010001);
        driver.Post(window, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        driver.Flush();
        EXPECT_TRUE(IsWindowVisible(window));
    });
    EXPECT_EQ(result, IDCANCEL); // closed by the driver afterwards, not by Escape
}

TEST_F(MainWindowTest, EnterEndsTheWindowThroughOkAndClosingEndsItAsCancel) {
    struct Ending {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool toList;
        INT_PTR result;
    };
    const Ending endings[] = {
        {"Enter on the list", WM_KEYDOWN, VK_RETURN, true, IDOK},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, false, IDCANCEL},
        {"WM_CLOSE", WM_CLOSE, 0, false, IDCANCEL},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // A fresh dialog per ending, since each ending destroys its window; registering it as main
        // window replaces the fixture's dialog for this run.
        MainDialog fresh;
        SetMainWindow(&fresh);
        INT_PTR result = RunMainWindow(fresh, [&](GuiDriver& driver, HWND window) {
            HWND target = ending.toList ? GetDlgItem(window, IDC_ITEM_LIST) : window;
            if (ending.toList) // the focus on the list, where Enter is no button's
                driver.Post(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
            // Enter must end the dialog with IDOK even with focus on no button, while both closing
            // routes end it with IDCANCEL; the code comes back out as the result of RunMainWindow.
            driver.Post(target, ending.message, ending.wParam, 0x001C0001);
            driver.WaitUntilGone(window);
        });
        EXPECT_EQ(result, ending.result);
    }
}

TEST_F(MainWindowTest, SystemMenuEndsWithTheAboutItem) {
    Run([](GuiDriver&, HWND window) {
        // FALSE takes the window's system menu as it is now, with the items the program appended,
        // rather than reverting it to the default copy.
        HMENU menu = GetSystemMenu(window, FALSE);
        int count = GetMenuItemCount(menu);
        // At least two entries, so count - 2 is a valid position for the separator expected before
        // the last item.
        ASSERT_GE(count, 2);
        EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));
        EXPECT_EQ(MenuText(menu, count - 1), "&About QuietFolderTool...");
        EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
    });
}

TEST_F(MainWindowTest, HelpAboutAndTheSystemMenuOpenTheSameAboutBox) {
    Run([](GuiDriver& driver, HWND window) {
        const std::pair<UINT, WPARAM> openers[] = {{WM_COMMAND, ID_HELP_ABOUT},
                                                   {WM_SYSCOMMAND, IDM_ABOUTBOX}};
        // Both openers run in turn on one main window, so the box closed by the first must leave
        // the window enabled for the second.
        for (const auto& [message, wParam] : openers) {
            SCOPED_TRACE(message);
            driver.Post(window, message, wParam, 0);
            HWND about = driver.WaitForWindow("About VARN Folder Dizud");
            ASSERT_NE(about, nullptr);
            EXPECT_FALSE(IsWindowEnabled(window)); // modal over the main window
            // Escape is sent to the box itself and must not close it; only its OK button does.
            driver.Post(about, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            driver.Flush();
            EXPECT_TRUE(IsWindowVisible(about)) << "Escape closed the About box";
            driver.Click(about, IDOK);
            driver.WaitUntilGone(about);
            EXPECT_FALSE(IsWindow(about));
            EXPECT_TRUE(IsWindowEnabled(window));
        }
    });
}

TEST_F(MainWindowTest, WindowHasAFixedSize) {
    Run([](GuiDriver&, HWND window) {
        LONG style = GetWindowLongA(window, GWL_STYLE);
        EXPECT_FALSE(style & WS_MAXIMIZEBOX);
        EXPECT_FALSE(style & WS_THICKFRAME);
        EXPECT_TRUE(style & WS_MINIMIZEBOX);
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        EXPECT_EQ(WindowText(window), "VARN Folder Dizud");
        RECT client;
        GetClientRect(window, &client);
        // The template's 500 by 320 dialog units, converted with this window's own font, must
        // equal the client size.
        RECT expected = DialogUnitsToClient(window, 0, 0, 500, 320);
        EXPECT_EQ(client.right, expected.right);
        EXPECT_EQ(client.bottom, expected.bottom);
    });
}

TEST_F(MainWindowTest, ControlsSitWhereTheTemplatePutsThem) {
    struct Placement {
        int id;
        const char* className;
        const char* text;
        int left, top, width, height;
        // True for owner-drawn picture buttons, whose size comes from their face rather than the
        // template; only their top-left corner is checked against the template.
        bool sizedToFace;
    };
    const Placement placements[] = {
        {IDC_ADD_FOLDER, "Button", "Add Folder", 35, 20, 30, 14, true},
        {IDC_SHOW, "Button", "Show", 175, 20, 30, 14, true},
        {IDC_HIDE, "Button", "Hide", 245, 20, 30, 14, true},
        {IDC_BACKUP, "Button", "Backup", 320, 20, 30, 14, true},
        {IDC_REMOVE, "Button", "Remove", 395, 20, 30, 14, true},
        {IDC_ADD_FILE, "Button", "Add File", 105, 20, 30, 14, true},
        {IDC_ITEM_LIST, "SysListView32", "Hidden items", 10, 116, 478, 135, false},
        {IDC_MAIN_LINK, "Static", "http://www.example.com/", 281, 299, 97, 8, false},
    };
    Run([&](GuiDriver&, HWND window) {
        for (const Placement& p : placements) {
            SCOPED_TRACE(p.id);
            HWND control = GetDlgItem(window, p.id);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(ClassName(control), p.className);
            EXPECT_EQ(WindowText(control), p.text);
            RECT expected = DialogUnitsToClient(window, p.left, p.top, p.width, p.height);
            RECT actual = ClientRectOf(window, control);
            EXPECT_EQ(actual.left, expected.left);
            EXPECT_EQ(actual.top, expected.top);
            if (p.sizedToFace) {
                // Face-sized buttons are 80 by 64 pixels whatever the dialog font, unlike the
                // template's 30 by 14 units.
                EXPECT_EQ(actual.right - actual.left, 80);
                EXPECT_EQ(actual.bottom - actual.top, 64);
                EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
            } else {
                // Every other control must fill its whole template rectangle.
                EXPECT_EQ(actual.right, expected.right);
                EXPECT_EQ(actual.bottom, expected.bottom);
            }
        }
        LONG listStyle = GetWindowLongA(GetDlgItem(window, IDC_ITEM_LIST), GWL_STYLE);
        EXPECT_EQ(listStyle & LVS_TYPEMASK, LVS_REPORT);
        EXPECT_TRUE(listStyle & LVS_SINGLESEL);
        EXPECT_TRUE(listStyle & LVS_SHOWSELALWAYS);
        EXPECT_TRUE(GetWindowLongA(GetDlgItem(window, IDC_MAIN_LINK), GWL_STYLE) & SS_NOTIFY);

        const std::pair<int, int> twins[] = {{IDC_SHOW_OFF, IDC_SHOW},
                                             {IDC_HIDE_OFF, IDC_HIDE},
                                             {IDC_REMOVE_OFF, IDC_REMOVE},
                                             {IDC_BACKUP_OFF, IDC_BACKUP}};
        for (const auto& [twin, partner] : twins) {
            RECT twinRect = ClientRectOf(window, GetDlgItem(window, twin));
            RECT partnerRect = ClientRectOf(window, GetDlgItem(window, partner));
            // A twin shares its partner's rectangle exactly, so swapping which one shows leaves
            // nothing moving on screen.
            EXPECT_TRUE(EqualRect(&twinRect, &partnerRect)) << twin;
        }

        std::set<std::pair<LONG, LONG>> pictures;
        // Every child static of the bitmap type counts as a picture; its top-left corner goes into
        // a set, so order does not matter and two pictures at one corner would count once.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (ClassName(child) == "Static" &&
                (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
                RECT rect = ClientRectOf(window, child);
                pictures.insert({rect.left, rect.top});
            }
        std::set<std::pair<LONG, LONG>> expectedPictures;
        for (const auto& [left, top] : {std::pair{49, 264}, {7, 264}, {123, 297}}) {
            // Width and height 0 leave only the position converted.
            RECT rect = DialogUnitsToClient(window, left, top, 0, 0);
            expectedPictures.insert({rect.left, rect.top});
        }
        EXPECT_EQ(pictures, expectedPictures);
    });
}

TEST(MainWindowCommands, EachButtonAndItsMenuTwinRunTheSameRoutine) {
    // One group per command: its button (if any) and its menu item.
    const std::vector<std::vector<WORD>> commands = {
        {IDC_ADD_FOLDER, ID_FILE_ADD_FOLDER},
        {IDC_ADD_FILE, ID_FILE_ADD_FILE},
        {IDC_SHOW, ID_FILE_SHOW},
        {IDC_HIDE, ID_FILE_HIDE},
        {IDC_BACKUP, ID_ACTION_BACKUP},
        {IDC_REMOVE, ID_ACTION_REMOVE_ITEM},
        {ID_FILE_HIDE_ALL},
        {ID_FILE_SHOW_ALL},
        {ID_ACTION_REMOVE_ALL},
        {ID_ACTION_RESTORE},
        {ID_SECURITY_CHANGE_PASSWORD},
        {ID_HELP_ABOUT},
        {IDC_MAIN_LINK},
    };
    // Routines of earlier groups, kept to prove that no two groups share one.
    std::vector<MainDialog::Routine> routines;
    for (const auto& ids : commands) {
        // The first id of a group gives the routine every other id of that group must map to; the
        // first argument is 0 in every lookup here.
        MainDialog::Routine routine = MainDialog::CommandRoutine(0, ids.front());
        ASSERT_NE(routine, nullptr) << ids.front();
        for (WORD id : ids) EXPECT_EQ(MainDialog::CommandRoutine(0, id), routine) << id;
        // Each new group is compared with all earlier ones, so 13 groups make 78 comparisons in
        // all and any shared routine fails one of them.
        for (MainDialog::Routine other : routines)
            EXPECT_NE(other, routine) << ids.front() << " shares a routine with another command";
        routines.push_back(routine);
    }
    // The greyed twins map to no routine at all.
    for (WORD twin : {IDC_SHOW_OFF, IDC_HIDE_OFF, IDC_REMOVE_OFF, IDC_BACKUP_OFF})
        EXPECT_EQ(MainDialog::CommandRoutine(0, twin), nullptr) << twin;
}
