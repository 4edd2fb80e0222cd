// The password gate and the change-password dialog, driven as a user would.
#include "app/main_dialog.h"
#include "framework/program_key.h"
#include "catalogue/path_scramble.h"
#include "framework/main_window.h"
#include "gui_driver.h"
#include "resources/resource_ids.h"
#include "security/change_password_dialog.h"
#include "security/enter_password_dialog.h"
#include "security/stored_password.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

class PasswordDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { DeleteCatalogueKey(); }
    void TearDown() override { DeleteCatalogueKey(); }

    void Store(const std::string& password) {
        char buffer[kPasswordBufferSize] = {};
        std::strncpy(buffer, password.c_str(), sizeof(buffer) - 1);
        ASSERT_TRUE(CreateStoredPassword(&cipher, buffer));
    }

    std::string Stored() {
        std::string password = "(none)";
        ReadStoredPassword(&cipher, password);
        return password;
    }

    PasswordCipher cipher{kPassPhrase};
};

void Type(HWND dialog, int field, const std::string& text) { SetDlgItemTextA(dialog, field, text.c_str()); }

} // namespace

TEST_F(PasswordDialogsTest, TheFirstPasswordIsTakenOnlyWhenTypedTwiceAlike) {
    EnterPasswordDialog gate;
    gate.SetCipher(&cipher);
    RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
        EXPECT_EQ(WindowText(window), "Enter password");
        EXPECT_FALSE(IsConfirmingNewPassword(window));
        Type(window, IDC_PASSWORD, "Brand new");
        driver.Click(window, IDC_DIALOG_OK);
        driver.Flush();
        ASSERT_TRUE(IsConfirmingNewPassword(window)) << "the first entry was taken alone";
        EXPECT_EQ(WindowText(GetDlgItem(window, IDC_PASSWORD)), "");
        EXPECT_TRUE(StoredPasswordMissing());

        // A typo in the second entry: told, nothing stored, and asked afresh.
        Type(window, IDC_PASSWORD, "Brand mew");
        driver.Click(window, IDC_DIALOG_OK);
        EXPECT_EQ(TakeMessage(driver),
                  "New password and confirm password do not match. Please enter again.");
        EXPECT_TRUE(StoredPasswordMissing());
        EXPECT_FALSE(IsConfirmingNewPassword(window));

        for (int entry = 0; entry < 2; ++entry) {
            Type(window, IDC_PASSWORD, "Brand new");
            driver.Click(window, IDC_DIALOG_OK);
            driver.Flush();
        }
        driver.WaitUntilGone(window);
        EXPECT_FALSE(IsWindow(window)) << "a message held the gate open";
    });
    EXPECT_EQ(gate.Accepted(), 1);
    EXPECT_EQ(Stored(), "Brand new");
}

// A password set by an ANSI version holds its letters in the legacy code page;
// typed now, they come in UTF-8, and still open.
TEST_F(PasswordDialogsTest, APasswordSetByAnAnsiVersionStillOpens) {
    Store("Gr\xf6\xdf" "e");
    EnterPasswordDialog gate;
    gate.SetCipher(&cipher);
    RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
        Type(window, IDC_PASSWORD, "Gr\xc3\xb6\xc3\x9f" "e");
        driver.Click(window, IDC_DIALOG_OK);
        driver.WaitUntilGone(window);
    });
    EXPECT_EQ(gate.Accepted(), 1);
}

// Only a missing value means a first start: a value that is there but cannot be
// read opens for no text at all, and stays as it was.
TEST_F(PasswordDialogsTest, AnUnreadableStoredPasswordOpensForNobody) {
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    const Case cases[] = {
        {"garbage", REG_BINARY, {0x13, 0x37, 0xC0, 0xDE, 0x42, 0x42, 0x99, 0x01,
                                 0x55, 0xAA, 0x00, 0xFF, 0x10, 0x20, 0x30, 0x40}},
        {"short", REG_BINARY, {1, 2, 3}},
        {"empty", REG_BINARY, {}},
        {"a number", REG_DWORD, {0x2A, 0, 0, 0}},
        {"text", REG_SZ, {'t', 'e', 's', 't', 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCatalogueKey();
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        RegSetValueExA(key, "VNO", 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        RegCloseKey(key);
        const std::map<std::string, std::string> before = ReadCatalogueKey();
        EXPECT_FALSE(StoredPasswordMissing());

        EnterPasswordDialog gate;
        gate.SetCipher(&cipher);
        RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
            for (const char* typed : {"test", "anything"}) {
                Type(window, IDC_PASSWORD, typed);
                driver.Click(window, IDC_DIALOG_OK);
                EXPECT_EQ(TakeMessage(driver),
                          "Incorrect password. Please enter correct password to access the software.");
                EXPECT_FALSE(IsConfirmingNewPassword(window));
                EXPECT_TRUE(IsWindowVisible(window));
            }
        });
        EXPECT_EQ(gate.Accepted(), 0);
        EXPECT_EQ(ReadCatalogueKey(), before);
    }
}

TEST_F(PasswordDialogsTest, TheGateTakesOnlyTheStoredPassword) {
    Store("Secret1");
    EnterPasswordDialog gate;
    gate.SetCipher(&cipher);
    RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
        HWND field = GetDlgItem(window, IDC_PASSWORD);
        EXPECT_EQ(SendMessageA(field, EM_GETPASSWORDCHAR, 0, 0), '*');
        EXPECT_EQ(SendMessageA(field, EM_GETLIMITTEXT, 0, 0), 25);

        const std::pair<const char*, const char*> attempts[] = {
            {"", "Please enter your password to access the software."},
            {"wrong", "Incorrect password. Please enter correct password to access the software."},
            {"secret1", "Incorrect password. Please enter correct password to access the software."},
            {"Secret", "Incorrect password. Please enter correct password to access the software."},
        };
        for (const auto& [typed, message] : attempts) {
            SCOPED_TRACE(typed);
            Type(window, IDC_PASSWORD, typed);
            driver.Click(window, IDC_DIALOG_OK);
            EXPECT_EQ(TakeMessage(driver), message);
            EXPECT_TRUE(IsWindowVisible(window));
            EXPECT_EQ(WindowText(field), typed) << "the field keeps its text";
        }
        driver.Post(field, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        driver.Flush();
        EXPECT_TRUE(IsWindowVisible(window)) << "Escape closed the gate";

        Type(window, IDC_PASSWORD, "Secret1");
        driver.Post(field, WM_KEYDOWN, VK_RETURN, 0x001C0001); // Enter works as OK
        driver.WaitUntilGone(window);
    });
    EXPECT_EQ(gate.Accepted(), 1);
    EXPECT_EQ(Stored(), "Secret1");
}

TEST_F(PasswordDialogsTest, PasswordFieldsTakeNoTwentySixthCharacter) {
    EnterPasswordDialog gate;
    gate.SetCipher(&cipher);
    RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
        HWND field = GetDlgItem(window, IDC_PASSWORD);
        for (int i = 0; i < 26; ++i) driver.Post(field, WM_CHAR, 'a' + (i % 26), 1);
        driver.Flush();
        EXPECT_EQ(GetWindowTextLengthA(field), 25);
        PostMessageA(window, WM_CLOSE, 0, 0);
        driver.WaitUntilGone(window);
    });
    EXPECT_EQ(gate.Accepted(), 0) << "the close box grants nothing";
    EXPECT_EQ(Stored(), "(none)");
}

TEST_F(PasswordDialogsTest, ClosingTheGateEndsTheProgramBeforeTheCatalogueLoads) {
    TempFolder folder;
    std::string item = folder.Folder("made visible while closed");
    std::string scrambled = item;
    ScramblePath(scrambled);
    WriteCatalogueValue("VNS_0", scrambled);
    WriteCatalogueValue("VNT_0", "0,0,1:1:2026 1:1");
    Store("Secret1");

    MainDialog mainWindow;
    SetMainWindow(&mainWindow);
    bool mainWindowShown = false;
    INT_PTR result = RunWithDriver(mainWindow, [&](GuiDriver& driver, HWND gate) {
        EXPECT_EQ(WindowText(gate), "Enter password");
        driver.Post(gate, WM_SYSCOMMAND, SC_CLOSE, 0);
        driver.WaitUntilGone(gate);
        mainWindowShown = driver.FindWindowNow("VARN Folder Dizud", IDC_ITEM_LIST) != nullptr;
    });
    SetMainWindow(nullptr);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(mainWindowShown);
    EXPECT_EQ(VisibilityOf(item), 0u) << "the catalogue was loaded and applied";
}

TEST_F(PasswordDialogsTest, ChangeChecksRunInOrderAndTheFirstFailureSpeaks) {
    struct Case {
        const char *current, *newText, *confirm, *message;
    };
    const Case cases[] = {
        {"", "", "", "Current password field empty. Please enter your current password."},
        {"Secret1", "", "", "New password field empty. Please enter your new password."},
        {"Secret1", "Next2", "", "Confirm password field empty. Please enter confirm password"},
        {"wrong", "Next2", "Other3", "Incorrect current password. Please enter correct password."},
        {"secret1", "Next2", "Next2", "Incorrect current password. Please enter correct password."},
        {"Secret1", "Next2", "next2",
         "New password and confirm password do not match. Please enter again."},
    };
    Store("Secret1");
    ChangePasswordDialog dialog;
    dialog.SetCipher(&cipher);
    RunWithDriver(dialog, [&](GuiDriver& driver, HWND window) {
        EXPECT_EQ(WindowText(window), "Set new password");
        for (int id : {IDC_CURRENT_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD}) {
            EXPECT_EQ(SendDlgItemMessageA(window, id, EM_GETPASSWORDCHAR, 0, 0), 0) << "masked";
            EXPECT_EQ(SendDlgItemMessageA(window, id, EM_GETLIMITTEXT, 0, 0), 25);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            Type(window, IDC_CURRENT_PASSWORD, c.current);
            Type(window, IDC_NEW_PASSWORD, c.newText);
            Type(window, IDC_CONFIRM_PASSWORD, c.confirm);
            driver.Click(window, IDC_SAVE_PASSWORD);
            EXPECT_EQ(TakeMessage(driver), c.message);
            driver.Flush();
            EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr)
                << "more than one message";
            EXPECT_TRUE(IsWindowVisible(window));
            EXPECT_EQ(WindowText(GetDlgItem(window, IDC_NEW_PASSWORD)), c.newText);
        }
        driver.Post(GetDlgItem(window, IDC_CURRENT_PASSWORD), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        driver.Flush();
        EXPECT_TRUE(IsWindowVisible(window)) << "Escape closed the dialog";
    });
    EXPECT_EQ(Stored(), "Secret1");
}

TEST_F(PasswordDialogsTest, ChangingThePassword) {
    struct Case {
        const char* name;
        const char* newText;
        bool storedBefore;
        const char* message;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"to a new text", "Next2", true, "Your password has been successfully changed.", "Next2"},
        {"to the same text", "Secret1", true, "Your password has been successfully changed.", "Secret1"},
        {"with no password stored", "Next2", false, "Password not found.", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteCatalogueKey();
        if (c.storedBefore) Store("Secret1");
        ChangePasswordDialog dialog;
        dialog.SetCipher(&cipher);
        RunWithDriver(dialog, [&](GuiDriver& driver, HWND window) {
            Type(window, IDC_CURRENT_PASSWORD, "Secret1");
            Type(window, IDC_NEW_PASSWORD, c.newText);
            Type(window, IDC_CONFIRM_PASSWORD, c.newText);
            driver.Click(window, IDC_SAVE_PASSWORD);
            EXPECT_EQ(TakeMessage(driver), c.message);
            driver.Flush();
            EXPECT_EQ(!IsWindow(window), c.storedBefore) << "closes only after a change";
        });
        EXPECT_EQ(Stored(), c.storedAfter);
    }
}

// Enter in any field runs the change with its checks and messages, as Save does;
// Cancel ends it without saving.
TEST_F(PasswordDialogsTest, EnterRunsTheChangeAndCancelEndsIt) {
    struct Case {
        const char *current, *newText, *confirm, *message;
    };
    const Case cases[] = {
        {"", "Next2", "Next2", "Current password field empty. Please enter your current password."},
        {"Secret1", "", "Next2", "New password field empty. Please enter your new password."},
        {"Wrong", "Next2", "Next2", "Incorrect current password. Please enter correct password."},
        {"Secret1", "Next2", "Next3", "New password and confirm password do not match. Please enter again."},
        {"Secret1", "Next2", "Next2", "Your password has been successfully changed."},
    };
    Store("Secret1");
    ChangePasswordDialog dialog;
    dialog.SetCipher(&cipher);
    RunWithDriver(dialog, [&](GuiDriver& driver, HWND window) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            Type(window, IDC_CURRENT_PASSWORD, c.current);
            Type(window, IDC_NEW_PASSWORD, c.newText);
            Type(window, IDC_CONFIRM_PASSWORD, c.confirm);
            driver.Post(GetDlgItem(window, IDC_CONFIRM_PASSWORD), WM_KEYDOWN, VK_RETURN, 0x001C0001);
            EXPECT_EQ(TakeMessage(driver), c.message);
        }
        driver.WaitUntilGone(window);
        EXPECT_FALSE(IsWindow(window)) << "a successful change ends the dialog";
    });
    EXPECT_EQ(Stored(), "Next2");

    ChangePasswordDialog cancelled;
    cancelled.SetCipher(&cipher);
    RunWithDriver(cancelled, [&](GuiDriver& driver, HWND window) {
        Type(window, IDC_CURRENT_PASSWORD, "Next2");
        Type(window, IDC_NEW_PASSWORD, "Other3");
        Type(window, IDC_CONFIRM_PASSWORD, "Other3");
        driver.Click(window, IDC_CANCEL_PASSWORD);
        driver.WaitUntilGone(window);
        EXPECT_FALSE(IsWindow(window));
    });
    EXPECT_EQ(Stored(), "Next2");
}
