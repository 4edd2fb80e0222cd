// The program's message dialog: its texts by code, its caption and its keys.
#include "framework/message_dialog.h"
#include "gui_driver.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

namespace {
// Runs a new dialog for the code, calling SetCustomText only when customText is not null, checks
// the caption, and returns the message text read while the window is still up.
std::string ShownText(int code, const std::string* customText) {
    MessageDialog dialog;
    dialog.SetCode(code);
    if (customText) dialog.SetCustomText(*customText);
    std::string shown;
    RunWithDriver(dialog, [&](GuiDriver&, HWND window) {
        EXPECT_EQ(WindowText(window), "VARN Folder Dizud");
        shown = WindowText(GetDlgItem(window, IDC_MESSAGE_TEXT));
    });
    return shown;
}
} // namespace

TEST(MessageDialog, ShowsTheTextOfItsCode) {
    const char* const texts[] = {
        "Please enter your password to access the software.",
        "Incorrect password. Please enter correct password to access the software.",
        "Current password field empty. Please enter your current password.",
        "New password field empty. Please enter your new password.",
        "Confirm password field empty. Please enter confirm password",
        "Incorrect current password. Please enter correct password.",
        "Password not found.",
        "New password and confirm password do not match. Please enter again.",
        "New password and current password can not be same",
        "Failed to set new Password",
        "Your password has been successfully changed.",
        "Failed to modify registry",
        "Failed to access registry",
        "Failed to show folder",
        "Failed to hide folder",
        "Failed to hide some folder",
        "Failed to show some folder",
    };
    // Codes 0 to 16 index the table directly, so its order is the code order and all 17 texts are
    // checked.
    for (int code = 0; code <= 16; ++code) EXPECT_EQ(ShownText(code, nullptr), texts[code]) << code;
}

TEST(MessageDialog, CustomTextAndUnknownCodes) {
    const std::string custom = "Can not access C:\\Somewhere";
    EXPECT_EQ(ShownText(MsgCustomText, &custom), custom);
    // The custom-text code with no text set shows an empty message, while 18 and -1, outside the
    // known codes, both fall back to Message.
    EXPECT_EQ(ShownText(MsgCustomText, nullptr), "");
    EXPECT_EQ(ShownText(18, &custom), "Message");
    EXPECT_EQ(ShownText(-1, nullptr), "Message");
}

TEST(MessageDialog, EscapeLeavesItOpenAndEnterPressesOk) {
    MessageDialog dialog;
    dialog.SetCode(MsgShowFolderFailed);
    bool closedByEnter = false;
    RunWithDriver(dialog, [&](GuiDriver& driver, HWND window) {
        HWND ok = GetDlgItem(window, IDC_DIALOG_OK);
        // Escape as a key and as a character on the OK button leaves the dialog open; Enter on the
        // button then presses it.
        driver.Post(ok, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        driver.Post(ok, WM_CHAR, 27, 0x00010001);
        driver.Flush();
        EXPECT_TRUE(IsWindowVisible(window));
        driver.Post(ok, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        driver.WaitUntilGone(window);
        // Taken inside the script, right after the wait, and checked once RunWithDriver has
        // returned.
        closedByEnter = !IsWindow(window);
    });
    EXPECT_TRUE(closedByEnter);
}
