// The main window and the dialogs as a keyboard user meets them, and how they
// look: Enter and Tab on the skinned buttons, the first focus, the link labels'
// underline, the faces after a keyboard click, where dialogs open and how long
// messages fit.
#include "framework/message_dialog.h"
#include "main_window_fixture.h"
#include "pixels.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Compared for exact equality in Underlined, so only pixels painted in pure blue count as link
// text.
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);

using FeelTest = MainWindowFixture;

// Focus is kept per thread, so the GUI thread's focus is read through GetGUIThreadInfo rather than
// with GetFocus on the test thread.
HWND FocusOf(const GuiDriver& driver) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(driver.threadId, &info);
    return info.hwndFocus;
}

// Moves the focus as the dialog's keyboard handling does.
void FocusOn(GuiDriver& driver, HWND window, HWND control) {
    // With lParam TRUE, wParam is the handle of the control to focus, not a next/previous flag.
    driver.Post(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    driver.Flush();
}

void PressKey(GuiDriver& driver, HWND target, WPARAM key) {
    driver.Post(target, WM_KEYDOWN, key, 1);
    // 0xC0000001 is a repeat count of 1 with the previous-state and transition bits set, as a real
    // key release carries.
    driver.Post(target, WM_KEYUP, key, 0xC0000001);
    driver.Flush();
}

// Every pixel of a window's client area, as painted now.
std::vector<COLORREF> Pixels(HWND window) {
    // Called only to force a repaint; the pixel it returns is discarded.
    PaintedPixel(window, 0, 0); // repaints
    RECT client;
    GetClientRect(window, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(window);
    // Row-major order, so two captures of the same window compare pixel for pixel.
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return pixels;
}

// A row of the label's client area in link colour as wide as its text: the
// underline.
bool Underlined(HWND label) {
    PaintedPixel(label, 0, 0);
    RECT client;
    GetClientRect(label, &client);
    HDC dc = GetDC(label);
    // Starting textLeft at the right edge and textRight at -1 keeps a label with no blue pixel
    // from passing the check below.
    int textLeft = client.right, textRight = -1, longestRow = 0;
    for (int y = 0; y < client.bottom; ++y) {
        int row = 0;
        for (int x = 0; x < client.right; ++x) {
            if (GetPixel(dc, x, y) != kLinkBlue) continue;
            ++row;
            textLeft = std::min(textLeft, x);
            textRight = std::max(textRight, x);
        }
        longestRow = std::max(longestRow, row);
    }
    ReleaseDC(label, dc);
    // Some row must be blue over at least 90% of the text's span. For text covering x=10..109, 100
    // pixels, a row needs 90 blue pixels, which letters alone seldom give.
    return textRight > textLeft && longestRow >= (textRight - textLeft + 1) * 9 / 10;
}

POINT Centre(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    // The midpoint of the window rectangle in screen coordinates; integer division rounds toward
    // zero.
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ExpectCentredOn(HWND window, HWND owner) {
    const POINT a = Centre(window), b = Centre(owner);
    // Up to 3 pixels of difference is allowed on each axis.
    EXPECT_LE(std::abs(a.x - b.x), 3) << "x " << a.x << " vs " << b.x;
    EXPECT_LE(std::abs(a.y - b.y), 3) << "y " << a.y << " vs " << b.y;
}

} // namespace

TEST_F(FeelTest, EnterOnAFocusedSkinnedButtonRunsThatButton) {
    const std::string kept = folder.Folder("kept"), letter = folder.File("letter.txt");
    shell.answers = {kept, letter, folder.Path() + "\\saved.vnbk"};
    Run([&](GuiDriver& driver, HWND window) {
        // The first row stays selected once a command has offered its buttons.
        const auto selectFirstRow = [&] {
            LVITEMA item{};
            // Both mask and state are set, so the selected and focused bits are turned on; wParam
            // 0 in the call below targets row 0.
            item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendDlgItemMessageA(window, IDC_ITEM_LIST, LVM_SETITEMSTATE, 0,
                                reinterpret_cast<LPARAM>(&item));
            driver.Flush();
        };
        // Each entry gives the row count and row 0's Show/Hide cell expected after pressing that
        // button. The first three presses take kept, letter and the backup path from
        // shell.answers, in that order.
        const struct {
            int button;
            int rows;
            const char* firstState;
        } presses[] = {{IDC_ADD_FOLDER, 1, "Hide"}, {IDC_ADD_FILE, 2, "Hide"},
                       {IDC_BACKUP, 2, "Hide"},     {IDC_SHOW, 2, "Show"},
                       {IDC_HIDE, 2, "Hide"},       {IDC_SHOW, 2, "Show"},
                       {IDC_REMOVE, 1, "Hide"}};
        for (const auto& press : presses) {
            SCOPED_TRACE(press.button);
            // Adding needs no selection; every other button acts on the selected row.
            if (press.button != IDC_ADD_FOLDER && press.button != IDC_ADD_FILE) selectFirstRow();
            HWND button = GetDlgItem(window, press.button);
            FocusOn(driver, window, button);
            ASSERT_EQ(FocusOf(driver), button);
            PressKey(driver, button, VK_RETURN);
            ASSERT_TRUE(IsWindow(window)) << "Enter ended the program";
            EXPECT_EQ(RowCount(window), press.rows);
            EXPECT_EQ(Cell(window, 0, 2), press.firstState);
        }
        // Each press that asks the shell for a path consumes one answer, so leftovers mean a press
        // did nothing.
        EXPECT_TRUE(shell.answers.empty()) << "a button did not run";
    });
    // The backup press wrote the file named by the third answer.
    EXPECT_NE(GetFileAttributesA((folder.Path() + "\\saved.vnbk").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(FeelTest, TheFirstFocusIsAddFolderAndTabWalksTheTemplateOrder) {
    SeedCatalogueItem(0, folder.Folder("hidden"), 0, 0);
    Run([&](GuiDriver& driver, HWND window) {
        EXPECT_EQ(FocusOf(driver), GetDlgItem(window, IDC_ADD_FOLDER));
        // A hidden item selected: Show, Backup and Remove are offered, Hide is not.
        LVITEMA item{};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendDlgItemMessageA(window, IDC_ITEM_LIST, LVM_SETITEMSTATE, 0,
                            reinterpret_cast<LPARAM>(&item));
        driver.Flush();
        // Hide is absent because it is not offered for a hidden item. The walk ends back on Add
        // Folder, so Tab wraps around.
        const int order[] = {IDC_SHOW,      IDC_BACKUP,   IDC_REMOVE,
                             IDC_ITEM_LIST, IDC_ADD_FILE, IDC_ADD_FOLDER};
        for (int id : order) {
            // The key goes to whichever control holds the focus now, as a real Tab would.
            PressKey(driver, FocusOf(driver), VK_TAB);
            EXPECT_EQ(GetDlgCtrlID(FocusOf(driver)), id);
        }
    });
}

TEST_F(FeelTest, LinkLabelsAreUnderlined) {
    Run([&](GuiDriver& driver, HWND window) {
        EXPECT_TRUE(Underlined(GetDlgItem(window, IDC_MAIN_LINK)));
        driver.Post(window, WM_COMMAND, ID_HELP_ABOUT);
        HWND about = driver.WaitForWindow("About VARN Folder Dizud");
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(Underlined(GetDlgItem(about, IDC_ABOUT_LINK)));
        ExpectCentredOn(about, window);
        driver.Click(about, IDOK);
        driver.WaitUntilGone(about);
    });
}

// Space presses the focused button and lets it go: the face drawn afterwards is
// the normal one, not the normal one over the pressed one.
TEST_F(FeelTest, AKeyboardClickLeavesTheNormalFace) {
    Run([&](GuiDriver& driver, HWND window) {
        HWND button = GetDlgItem(window, IDC_ADD_FOLDER);
        FocusOn(driver, window, button);
        // Captured after focusing, so the normal face includes whatever focus drawing the button
        // does.
        const std::vector<COLORREF> normal = Pixels(button);
        // Key-down only: the button should now show its pressed face.
        driver.Post(button, WM_KEYDOWN, VK_SPACE, 1);
        driver.Flush();
        EXPECT_NE(Pixels(button), normal) << "the pressed face was not drawn";
        driver.Post(button, WM_KEYUP, VK_SPACE, 0xC0000001);
        driver.Flush();
        // Read directly rather than through Pixels, which would force a fresh paint. This captures
        // what the button itself drew on key-up, where a pressed face left underneath would show.
        HDC dc = GetDC(button);
        RECT client;
        GetClientRect(button, &client);
        std::vector<COLORREF> after;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) after.push_back(GetPixel(dc, x, y));
        ReleaseDC(button, dc);
        EXPECT_EQ(after, normal) << "the face after the click is not the normal face";
    });
}

TEST_F(FeelTest, DialogsOpenCentredOnTheirOwner) {
    // A missing folder as the shell's answer makes Add Folder show a message box.
    shell.answers = {folder.Missing("gone")};
    // The gate comes before the main window shows: centred on the screen.
    const auto gateCentredOnScreen = [](HWND gate) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoA(MonitorFromWindow(gate, MONITOR_DEFAULTTOPRIMARY), &monitor);
        RECT rect;
        GetWindowRect(gate, &rect);
        EXPECT_LE(std::abs((rect.left + rect.right) - (monitor.rcWork.left + monitor.rcWork.right)),
                  6);
        EXPECT_LE(std::abs((rect.top + rect.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)),
                  6);
    };
    const auto script = [&](GuiDriver& driver, HWND window) {
        driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
        HWND box = driver.WaitForWindow("VARN Folder Dizud", IDC_MESSAGE_TEXT);
        ASSERT_NE(box, nullptr);
        ExpectCentredOn(box, window);
        driver.Click(box, IDC_DIALOG_OK);
        driver.WaitUntilGone(box);
        driver.Post(window, WM_COMMAND, ID_SECURITY_CHANGE_PASSWORD);
        HWND change = driver.WaitForWindow("Set new password");
        ASSERT_NE(change, nullptr);
        ExpectCentredOn(change, window);
        driver.Click(change, IDC_CANCEL_PASSWORD);
        driver.WaitUntilGone(change);
    };
    // The gate check is handed to RunMainWindow with the script, since the gate appears before the
    // main window exists.
    RunMainWindow(dialog, script, "test", gateCentredOnScreen);
}

// A long message widens its dialog; a path too long even then loses characters
// from its middle, and its file name still shows.
TEST(MessageDialogFit, LongTextsShowWhole) {
    struct Case {
        const char* name;
        std::string text;
        bool fitsWhole;
    };
    // Sixty-character folders make a path that fits once the dialog widens; 400-character ones
    // cannot fit on any screen.
    const std::string longFolder(60, 'f'), endless(400, 'x');
    const Case cases[] = {
        {"short", "Failed to show folder", true},
        {"a long path", "Can not access C:\\" + longFolder + "\\" + longFolder + "\\report.txt",
         true},
        {"a path longer than the screen",
         "Can not access C:\\" + endless + "\\" + endless + "\\report.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageDialog dialog;
        dialog.SetCode(MsgCustomText);
        dialog.SetCustomText(c.text);
        RunWithDriver(dialog, [&](GuiDriver& driver, HWND window) {
            HWND label = GetDlgItem(window, IDC_MESSAGE_TEXT);
            EXPECT_EQ(WindowText(label), c.text);
            RECT client;
            GetClientRect(label, &client);
            HDC dc = GetDC(label);
            HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
            std::string shown = c.text;
            // DT_MODIFYSTRING may write up to four characters beyond the text, so the buffer is
            // padded.
            shown.resize(shown.size() + 8);
            RECT room = client;
            // DT_CALCRECT measures without drawing. DT_MODIFYSTRING writes the path-ellipsized
            // text, as it fits the label's width, into shown.
            DrawTextA(dc, &shown[0], static_cast<int>(c.text.size()), &room,
                      DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT |
                          DT_NOPREFIX);
            SIZE whole{};
            GetTextExtentPoint32A(dc, c.text.c_str(), static_cast<int>(c.text.size()), &whole);
            SelectObject(dc, old);
            ReleaseDC(label, dc);
            // Trims shown at its first zero, dropping the padding and any unused tail.
            shown.resize(std::strlen(shown.c_str()));
            EXPECT_EQ(whole.cx <= client.right, c.fitsWhole);
            // The label uses path ellipsis exactly when the whole text is wider than its client
            // area.
            EXPECT_EQ((GetWindowLongA(label, GWL_STYLE) & SS_ELLIPSISMASK) == SS_PATHELLIPSIS,
                      !c.fitsWhole);
            // The last ten characters are "report.txt", exactly ten, so the file name must survive
            // ellipsizing.
            EXPECT_EQ(shown.substr(shown.size() - 10), c.text.substr(c.text.size() - 10))
                << "the end of the text, a path's file name, does not show: " << shown;
            RECT dialogRect;
            GetWindowRect(window, &dialogRect);
            // However long the text, the dialog grows no wider than the screen.
            EXPECT_LE(dialogRect.right - dialogRect.left, GetSystemMetrics(SM_CXSCREEN));
            driver.Click(window, IDC_DIALOG_OK);
            driver.WaitUntilGone(window);
        });
    }
}
