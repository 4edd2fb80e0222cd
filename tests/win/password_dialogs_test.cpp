// The password gate and the change-password dialog, driven as a user would.
#include "app/main_dialog.h"
#include "framework/program_key.h"
#include "catalogue/path_scramble.h"
#include "framework/main_window.h"
#include "gui_driver.h"
#include "resources/resource_ids.h"
#include "security/change_password_dialog.h"
#include "security/enter_password_dialog.h"
#include "security/password_verifier.h"
#include "security/stored_password.h"
#include "test_support.h"
#include "tests/host/pbkdf2_vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The gate's prompt when a password is stored; kChoosePrompt shows when none is, and
// kConfirmPrompt on the second entry of a new one.
constexpr char kAskPrompt[] = "Type your password to access the software:";
constexpr char kChoosePrompt[] = "No password is set yet. Choose a password: the text you type "
                                 "becomes the password of the software.";
constexpr char kConfirmPrompt[] = "Type the same password again to confirm it:";
// The message for any refused attempt, whether the text differs or the stored value cannot be
// read.
constexpr char kIncorrect[] =
    "Incorrect password. Please enter correct password to access the software.";

class PasswordDialogsTest : public ::testing::Test {
protected:
    // The key is deleted both before and after, so no password, catalogue value or attempt count
    // carries from one test to the next.
    void SetUp() override { DeleteCatalogueKey(); }
    void TearDown() override { DeleteCatalogueKey(); }

    // A verifier at a count that costs no time.
    void Store(const std::string& password) { StoreTestPassword(password); }

    // Only a match opens: every other PasswordMatch result counts as not opening.
    static bool Opens(const std::string& password) {
        return MatchStoredPassword(password) == PasswordMatch::Matches;
    }
};

void Type(HWND dialog, int field, const std::string& text) {
    // Sets the text directly rather than typing it, so the edit's 25-character limit, which holds
    // only for typed input, does not apply; the length test posts characters instead.
    SetDlgItemTextA(dialog, field, text.c_str());
}

// The key holds the password as a verifier at the program's count only: no old
// value, and nothing that gives the password away.
void ExpectOnlyAVerifierAtTheProgramsCount(const std::string& password) {
    // Reading the old value must fail, the verifier must decode, and its count must be the
    // program's own; ValueGivingAway must also return empty for the given password.
    std::vector<BYTE> value;
    DWORD type = REG_NONE;
    EXPECT_FALSE(ReadKeyValue(kOldPasswordValueName, value, type)) << "an old value is left";
    ASSERT_TRUE(ReadKeyValue(kVerifierValueName, value, type));
    PasswordVerifier verifier;
    ASSERT_TRUE(DecodeVerifier(value.data(), value.size(), verifier));
    EXPECT_EQ(verifier.iterations, kVerifierIterations);
    EXPECT_EQ(ValueGivingAway(password), "");
}

std::string Prompt(HWND gate) { return WindowText(GetDlgItem(gate, IDC_PASSWORD_PROMPT)); }

bool OkEnabled(HWND gate) { return IsWindowEnabled(GetDlgItem(gate, IDC_DIALOG_OK)) != FALSE; }

// Waits up to `ms` for the gate's OK to be enabled again.
bool WaitForOk(HWND gate, DWORD ms) {
    // Polls every 50 ms, then checks once more after the loop, so a button enabled just as time
    // runs out still counts: 5000 ms gives up to 100 checks in the loop plus that one.
    for (DWORD waited = 0; waited < ms; waited += 50) {
        if (OkEnabled(gate)) return true;
        Sleep(50);
    }
    return OkEnabled(gate);
}

} // namespace

// The first start says that the text typed becomes the password and asks for it
// twice; what it stores is a verifier at the program's count, nothing else.
TEST_F(PasswordDialogsTest, TheFirstPasswordIsTakenOnlyWhenTypedTwiceAlike) {
    EnterPasswordDialog gate;
    RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
        EXPECT_EQ(WindowText(window), "Enter password");
        EXPECT_EQ(Prompt(window), kChoosePrompt);
        // Before any entry the gate is on its first, choosing stage.
        EXPECT_FALSE(IsConfirmingNewPassword(window));
        Type(window, IDC_PASSWORD, "Brand new");
        driver.Click(window, IDC_DIALOG_OK);
        driver.Flush();
        // The first OK only moves to the confirm stage: the field is cleared and nothing is stored
        // yet.
        ASSERT_TRUE(IsConfirmingNewPassword(window)) << "the first entry was taken alone";
        EXPECT_EQ(Prompt(window), kConfirmPrompt);
        EXPECT_EQ(WindowText(GetDlgItem(window, IDC_PASSWORD)), "");
        EXPECT_TRUE(StoredPasswordMissing());

        // A typo in the second entry: told, nothing stored, and asked afresh.
        Type(window, IDC_PASSWORD, "Brand mew");
        driver.Click(window, IDC_DIALOG_OK);
        EXPECT_EQ(TakeMessage(driver),
                  "New password and confirm password do not match. Please enter again.");
        EXPECT_TRUE(StoredPasswordMissing());
        // A mismatch drops back to the choosing stage, so the next entry starts a new pair rather
        // than confirming the old one.
        EXPECT_FALSE(IsConfirmingNewPassword(window));
        EXPECT_EQ(Prompt(window), kChoosePrompt);

        // Two matching entries: the first reaches the confirm stage, the second stores the
        // password and ends the gate without a message.
        for (int entry = 0; entry < 2; ++entry) {
            Type(window, IDC_PASSWORD, "Brand new");
            driver.Click(window, IDC_DIALOG_OK);
            driver.Flush();
        }
        driver.WaitUntilGone(window);
        EXPECT_FALSE(IsWindow(window)) << "a message held the gate open";
    });
    EXPECT_EQ(gate.Accepted(), 1);
    EXPECT_TRUE(Opens("Brand new"));
    std::map<std::string, std::string> values = ReadCatalogueKey();
    // Exactly one value in the key, the verifier, with no attempt count or old value beside it.
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(values.count(kVerifierValueName), 1u);
    ExpectOnlyAVerifierAtTheProgramsCount("Brand new");
}

// A password set by an older version, ANSI at that, holds its letters in the
// legacy code page under the old cipher; typed now, they come in UTF-8, still
// open, and from then on the password is a verifier.
TEST_F(PasswordDialogsTest, APasswordSetByAnAnsiVersionStillOpens) {
    // The old value is stored as these bytes while the text typed below has other bytes, and it
    // still opens, so the gate does not compare the raw bytes.
    StoreOldPassword("Gr\xf6\xdf"
                     "e");
    EnterPasswordDialog gate;
    RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
        EXPECT_EQ(Prompt(window), kAskPrompt);
        Type(window, IDC_PASSWORD,
             "Gr\xc3\xb6\xc3\x9f"
             "e");
        driver.Click(window, IDC_DIALOG_OK);
        driver.WaitUntilGone(window);
    });
    EXPECT_EQ(gate.Accepted(), 1);
    std::vector<BYTE> value;
    DWORD type = REG_NONE;
    // A successful open from the old value removes it, leaving the password as a verifier that
    // opens for the same typed text.
    EXPECT_FALSE(ReadKeyValue(kOldPasswordValueName, value, type))
        << "the old value is still there";
    EXPECT_TRUE(Opens("Gr\xc3\xb6\xc3\x9f"
                      "e"));
}

// Only a missing value means a first start: a value that is there but cannot be
// read opens for no text at all, and stays as it was.
TEST_F(PasswordDialogsTest, AnUnreadableStoredPasswordOpensForNobody) {
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    const std::string verifier = BytesFromHex(kTestVerifierHex); // "test", 1,000 rounds
    std::vector<BYTE> noRounds(verifier.begin(), verifier.end());
    // A copy of the readable verifier with only four of its bytes zeroed, the case named no
    // rounds.
    std::fill(noRounds.begin() + 4, noRounds.begin() + 8, 0);
    const Case cases[] = {
        {"old: garbage",
         REG_BINARY,
         {0x13, 0x37, 0xC0, 0xDE, 0x42, 0x42, 0x99, 0x01, 0x55, 0xAA, 0x00, 0xFF, 0x10, 0x20, 0x30,
          0x40}},
        {"old: short", REG_BINARY, {1, 2, 3}},
        {"old: empty", REG_BINARY, {}},
        {"old: a number", REG_DWORD, {0x2A, 0, 0, 0}},
        {"old: text", REG_SZ, {'t', 'e', 's', 't', 0}},
        {"verifier: short", REG_BINARY, std::vector<BYTE>(verifier.begin(), verifier.end() - 1)},
        {"verifier: text", REG_SZ, std::vector<BYTE>(verifier.begin(), verifier.end())},
        {"verifier: no rounds", REG_BINARY, noRounds},
        {"verifier: garbage", REG_BINARY, std::vector<BYTE>(56, 0x5A)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCatalogueKey();
        // The name's prefix picks which value is written: old: cases go into the old-password
        // value, the others into the verifier value.
        const bool old = std::string(c.name).compare(0, 4, "old:") == 0;
        WriteKeyValue(old ? kOldPasswordValueName : kVerifierValueName, c.type, c.data);
        // Snapshot of the key before the gate runs; afterwards only the attempt count may have
        // been added.
        const std::map<std::string, std::string> before = ReadCatalogueKey();
        // Each value, however unreadable, still counts as a stored password, so the gate must ask
        // rather than offer a first start.
        EXPECT_FALSE(StoredPasswordMissing());

        EnterPasswordDialog gate;
        RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
            EXPECT_EQ(Prompt(window), kAskPrompt);
            // Both texts are refused, including the text the good verifier was built from, and
            // neither moves the gate to a confirm stage.
            for (const char* typed : {"test", "anything"}) {
                Type(window, IDC_PASSWORD, typed);
                driver.Click(window, IDC_DIALOG_OK);
                EXPECT_EQ(TakeMessage(driver), kIncorrect);
                EXPECT_FALSE(IsConfirmingNewPassword(window));
                EXPECT_TRUE(IsWindowVisible(window));
            }
        });
        EXPECT_EQ(gate.Accepted(), 0);
        std::map<std::string, std::string> after = ReadCatalogueKey();
        // erase returns 1 only if the attempt count was written; with it removed the key must
        // equal the snapshot, so the bad value stayed untouched.
        EXPECT_EQ(after.erase(kFailedAttemptsValueName), 1u) << "the attempts were not counted";
        EXPECT_EQ(after, before);
        // One count per refused text, two in all.
        EXPECT_EQ(FailedAttempts(), 2);
    }
}

TEST_F(PasswordDialogsTest, TheGateTakesOnlyTheStoredPassword) {
    Store("Secret1");
    EnterPasswordDialog gate;
    RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
        EXPECT_EQ(Prompt(window), kAskPrompt) << "a later start looks as it always did";
        HWND field = GetDlgItem(window, IDC_PASSWORD);
        // The field masks each character with an asterisk and takes at most 25 typed characters.
        EXPECT_EQ(SendMessageA(field, EM_GETPASSWORDCHAR, 0, 0), '*');
        EXPECT_NE(GetWindowLongA(field, GWL_STYLE) & ES_PASSWORD, 0);
        EXPECT_EQ(SendMessageA(field, EM_GETLIMITTEXT, 0, 0), 25);

        // An empty field gets its own message; the other texts show that a case change or a
        // missing last character is refused like any wrong text.
        const std::pair<const char*, const char*> attempts[] = {
            {"", "Please enter your password to access the software."},
            {"wrong", "Incorrect password. Please enter correct password to access the software."},
            {"secret1",
             "Incorrect password. Please enter correct password to access the software."},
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
        // Escape on the field must not end the gate; only the right password or closing does.
        driver.Post(field, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        driver.Flush();
        EXPECT_TRUE(IsWindowVisible(window)) << "Escape closed the gate";

        Type(window, IDC_PASSWORD, "Secret1");
        driver.Post(field, WM_KEYDOWN, VK_RETURN, 0x001C0001); // Enter works as OK
        driver.WaitUntilGone(window);
    });
    EXPECT_EQ(gate.Accepted(), 1);
    EXPECT_TRUE(Opens("Secret1"));
    EXPECT_EQ(FailedAttempts(), 0) << "the success did not reset the count";
}

TEST_F(PasswordDialogsTest, PasswordFieldsTakeNoTwentySixthCharacter) {
    EnterPasswordDialog gate;
    RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
        HWND field = GetDlgItem(window, IDC_PASSWORD);
        // Posted characters are typed input, so the limit applies: the first 25 letters go in and
        // the 26th is dropped.
        for (int i = 0; i < 26; ++i) driver.Post(field, WM_CHAR, 'a' + (i % 26), 1);
        driver.Flush();
        EXPECT_EQ(GetWindowTextLengthA(field), 25);
        // Posted directly rather than through the driver; closing ends the gate with nothing
        // accepted.
        PostMessageA(window, WM_CLOSE, 0, 0);
        driver.WaitUntilGone(window);
    });
    EXPECT_EQ(gate.Accepted(), 0) << "the close box grants nothing";
    // Closing before choosing leaves no password stored.
    EXPECT_TRUE(StoredPasswordMissing());
}

TEST_F(PasswordDialogsTest, ClosingTheGateEndsTheProgramBeforeTheCatalogueLoads) {
    TempFolder folder;
    // A real folder entered in the catalogue under its scrambled path, with its state record
    // beside it; if the catalogue were loaded and applied, the folder's attributes would change.
    std::string item = folder.Folder("made visible while closed");
    std::string scrambled = item;
    ScramblePath(scrambled);
    WriteCatalogueValue("VNS_0", scrambled);
    WriteCatalogueValue("VNT_0", "0,0,1:1:2026 1:1");
    Store("Secret1");

    MainDialog mainWindow;
    SetMainWindow(&mainWindow);
    bool mainWindowShown = false;
    // RunWithDriver gets the main dialog, but the first window to show is the password gate, so
    // the script drives the gate.
    INT_PTR result = RunWithDriver(mainWindow, [&](GuiDriver& driver, HWND gate) {
        EXPECT_EQ(WindowText(gate), "Enter password");
        driver.Post(gate, WM_SYSCOMMAND, SC_CLOSE, 0);
        driver.WaitUntilGone(gate);
        // Looked for right after the gate goes: the main window must never appear.
        mainWindowShown = driver.FindWindowNow("VARN Folder Dizud", IDC_ITEM_LIST) != nullptr;
    });
    SetMainWindow(nullptr);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(mainWindowShown);
    // Attributes still 0 show the catalogue entry was never applied to the folder.
    EXPECT_EQ(VisibilityOf(item), 0u) << "the catalogue was loaded and applied";
}

TEST_F(PasswordDialogsTest, ChangeChecksRunInOrderAndTheFirstFailureSpeaks) {
    struct Case {
        const char *current, *newText, *confirm, *message;
    };
    // Each case fills fields up to the check it aims at; with a wrong current password and a
    // mismatched confirm the current-password message wins, so that check comes before the match
    // check, and secret1 shows the current password is compared case by case.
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
    RunWithDriver(dialog, [&](GuiDriver& driver, HWND window) {
        EXPECT_EQ(WindowText(window), "Set new password");
        // Masked as the gate's field is: the password style and '*' for each
        // character, so that no password is ever on screen.
        for (int id : {IDC_CURRENT_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD}) {
            SCOPED_TRACE(id);
            EXPECT_NE(GetWindowLongA(GetDlgItem(window, id), GWL_STYLE) & ES_PASSWORD, 0);
            EXPECT_EQ(SendDlgItemMessageA(window, id, EM_GETPASSWORDCHAR, 0, 0), '*');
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
            // Only the first failing check speaks: after its message is taken, no second message
            // is waiting.
            EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr)
                << "more than one message";
            EXPECT_TRUE(IsWindowVisible(window));
            // A failure leaves the fields as typed.
            EXPECT_EQ(WindowText(GetDlgItem(window, IDC_NEW_PASSWORD)), c.newText);
        }
        driver.Post(GetDlgItem(window, IDC_CURRENT_PASSWORD), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        driver.Flush();
        EXPECT_TRUE(IsWindowVisible(window)) << "Escape closed the dialog";
    });
    // None of the failed attempts changed the stored password.
    EXPECT_TRUE(Opens("Secret1"));
}

// A change stores the new password as a verifier at the program's count, also
// over a password still in the old format, whose value goes.
TEST_F(PasswordDialogsTest, ChangingThePassword) {
    enum class Before { Nothing, Verifier, OldFormat };
    struct Case {
        const char* name;
        const char* newText;
        Before before;
        const char* message;
        const char* storedAfter;
    };
    // A change to the same text succeeds here; the old-format case starts from a value written the
    // old way; with nothing stored the dialog reports the password missing and stores nothing.
    const Case cases[] = {
        {"to a new text", "Next2", Before::Verifier, "Your password has been successfully changed.",
         "Next2"},
        {"to the same text", "Secret1", Before::Verifier,
         "Your password has been successfully changed.", "Secret1"},
        {"from the old format", "Kestrel-77", Before::OldFormat,
         "Your password has been successfully changed.", "Kestrel-77"},
        {"with no password stored", "Next2", Before::Nothing, "Password not found.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty key.
        DeleteCatalogueKey();
        if (c.before == Before::Verifier) Store("Secret1");
        if (c.before == Before::OldFormat) StoreOldPassword("Secret1");
        ChangePasswordDialog dialog;
        RunWithDriver(dialog, [&](GuiDriver& driver, HWND window) {
            Type(window, IDC_CURRENT_PASSWORD, "Secret1");
            Type(window, IDC_NEW_PASSWORD, c.newText);
            Type(window, IDC_CONFIRM_PASSWORD, c.newText);
            driver.Click(window, IDC_SAVE_PASSWORD);
            EXPECT_EQ(TakeMessage(driver), c.message);
            driver.Flush();
            EXPECT_EQ(!IsWindow(window), c.before != Before::Nothing)
                << "closes only after a change";
        });
        if (c.storedAfter) {
            EXPECT_TRUE(Opens(c.storedAfter));
            // Both calls check the same stored state; the second differs only in the text passed
            // to ValueGivingAway, so the previous password must not be given away either.
            ExpectOnlyAVerifierAtTheProgramsCount(c.storedAfter);
            ExpectOnlyAVerifierAtTheProgramsCount("Secret1");
        } else {
            EXPECT_TRUE(StoredPasswordMissing());
        }
    }
}

// Enter in any field runs the change with its checks and messages, as Save does;
// Cancel ends it without saving.
TEST_F(PasswordDialogsTest, EnterRunsTheChangeAndCancelEndsIt) {
    struct Case {
        const char *current, *newText, *confirm, *message;
    };
    // Each failing case repeats a check through Enter; the last one succeeds and ends the dialog,
    // so it must come last.
    const Case cases[] = {
        {"", "Next2", "Next2", "Current password field empty. Please enter your current password."},
        {"Secret1", "", "Next2", "New password field empty. Please enter your new password."},
        {"Wrong", "Next2", "Next2", "Incorrect current password. Please enter correct password."},
        {"Secret1", "Next2", "Next3",
         "New password and confirm password do not match. Please enter again."},
        {"Secret1", "Next2", "Next2", "Your password has been successfully changed."},
    };
    Store("Secret1");
    ChangePasswordDialog dialog;
    RunWithDriver(dialog, [&](GuiDriver& driver, HWND window) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            Type(window, IDC_CURRENT_PASSWORD, c.current);
            Type(window, IDC_NEW_PASSWORD, c.newText);
            Type(window, IDC_CONFIRM_PASSWORD, c.confirm);
            // Enter on the confirm field, with no button clicked, runs the same checks as Save.
            driver.Post(GetDlgItem(window, IDC_CONFIRM_PASSWORD), WM_KEYDOWN, VK_RETURN,
                        0x001C0001);
            EXPECT_EQ(TakeMessage(driver), c.message);
        }
        driver.WaitUntilGone(window);
        EXPECT_FALSE(IsWindow(window)) << "a successful change ends the dialog";
    });
    EXPECT_TRUE(Opens("Next2"));

    ChangePasswordDialog cancelled;
    RunWithDriver(cancelled, [&](GuiDriver& driver, HWND window) {
        Type(window, IDC_CURRENT_PASSWORD, "Next2");
        Type(window, IDC_NEW_PASSWORD, "Other3");
        Type(window, IDC_CONFIRM_PASSWORD, "Other3");
        // Cancel ends the dialog even with valid, matching fields filled, and the change is not
        // made.
        driver.Click(window, IDC_CANCEL_PASSWORD);
        driver.WaitUntilGone(window);
        EXPECT_FALSE(IsWindow(window));
    });
    EXPECT_TRUE(Opens("Next2"));
    EXPECT_FALSE(Opens("Other3"));
}

// Four wrong attempts in a row cost only their own time; from the fifth the gate
// takes no attempt (OK, Enter) for 2 seconds, then 4, saying how long is left.
// The count is stored: a new gate, as after a restart, waits as long before it
// takes the right password, which clears the count.
TEST_F(PasswordDialogsTest, WrongAttemptsMakeTheGateWaitLongerEachTime) {
    Store("Right-1");
    {
        EnterPasswordDialog gate;
        RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
            HWND field = GetDlgItem(window, IDC_PASSWORD);
            // Four wrong attempts, each with its message, and no wait after any of them.
            for (int attempt = 1; attempt <= 4; ++attempt) {
                SCOPED_TRACE(attempt);
                Type(window, IDC_PASSWORD, "wrong");
                driver.Click(window, IDC_DIALOG_OK);
                EXPECT_EQ(TakeMessage(driver), kIncorrect);
                driver.Flush();
                EXPECT_TRUE(OkEnabled(window)) << "a wait before the fifth wrong attempt";
                EXPECT_EQ(Prompt(window), kAskPrompt);
            }
            Type(window, IDC_PASSWORD, "wrong");
            driver.Click(window, IDC_DIALOG_OK);
            EXPECT_EQ(TakeMessage(driver), kIncorrect);
            driver.Flush();
            // The fifth is counted like the others before the wait starts.
            EXPECT_EQ(FailedAttempts(), 5);
            EXPECT_FALSE(OkEnabled(window)) << "no wait after the fifth wrong attempt";
            EXPECT_EQ(Prompt(window),
                      "Too many wrong passwords: wait 2 seconds before the next attempt.");

            // Nothing is taken meanwhile, not even the right password.
            Type(window, IDC_PASSWORD, "Right-1");
            driver.Click(window, IDC_DIALOG_OK);
            // Enter on the field and a posted IDOK command both get past the greyed button, so the
            // gate itself must refuse them while the wait lasts.
            driver.Post(field, WM_KEYDOWN, VK_RETURN, 0x001C0001);
            driver.Post(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            driver.Flush();
            EXPECT_TRUE(IsWindow(window)) << "an attempt was taken during the wait";
            // No message and an unchanged count: the attempts were ignored, not refused as wrong.
            EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
            EXPECT_EQ(FailedAttempts(), 5);

            // Five seconds leave room over the two-second wait; once it ends the prompt is the
            // plain one again.
            ASSERT_TRUE(WaitForOk(window, 5000)) << "the wait did not end";
            EXPECT_EQ(Prompt(window), kAskPrompt);
            Type(window, IDC_PASSWORD, "wrong again");
            driver.Click(window, IDC_DIALOG_OK);
            EXPECT_EQ(TakeMessage(driver), kIncorrect);
            driver.Flush();
            EXPECT_FALSE(OkEnabled(window));
            // Only the start is compared, since the rest of the prompt tells how long is left.
            EXPECT_EQ(Prompt(window).find("Too many wrong passwords: wait 4 seconds"), 0u)
                << Prompt(window);
            driver.Post(window, WM_CLOSE);
        });
        EXPECT_EQ(gate.Accepted(), 0);
    }
    // Six stored: the wrong attempt after the wait counted, the ones made during it did not.
    EXPECT_EQ(FailedAttempts(), 6);

    // A new gate reads the stored count and waits the same 4 seconds before taking anything; 7
    // seconds leave room for it.
    EnterPasswordDialog restarted;
    RunWithDriver(restarted, [&](GuiDriver& driver, HWND window) {
        EXPECT_FALSE(OkEnabled(window)) << "a restart did not wait";
        EXPECT_EQ(Prompt(window).find("Too many wrong passwords: wait 4 seconds"), 0u)
            << Prompt(window);
        ASSERT_TRUE(WaitForOk(window, 7000)) << "the wait did not end";
        Type(window, IDC_PASSWORD, "Right-1");
        driver.Click(window, IDC_DIALOG_OK);
        driver.WaitUntilGone(window);
    });
    EXPECT_EQ(restarted.Accepted(), 1);
    EXPECT_EQ(FailedAttempts(), 0);
    std::vector<BYTE> value;
    DWORD type = REG_NONE;
    // The right password deletes the count value entirely, rather than setting it to 0.
    EXPECT_FALSE(ReadKeyValue(kFailedAttemptsValueName, value, type));
}

// At a first start no count makes the gate wait: choosing a password is no guess.
TEST_F(PasswordDialogsTest, AFirstStartDoesNotWait) {
    // A stored count of 9, well past five, with no password stored.
    WriteKeyValue(kFailedAttemptsValueName, REG_DWORD, {9, 0, 0, 0});
    EnterPasswordDialog gate;
    RunWithDriver(gate, [&](GuiDriver&, HWND window) {
        EXPECT_TRUE(OkEnabled(window));
        EXPECT_EQ(Prompt(window), kChoosePrompt);
    });
}

// A password stored or deleted while the gate is open (another copy of the
// program, or the reset done early): the gate says so in its prompt before it
// takes anything, and overwrites nothing.
TEST_F(PasswordDialogsTest, APasswordThatCameOrWentWhileTheGateWasOpenIsToldFirst) {
    // Two rounds: a password stored while the gate shows the choose prompt, and one deleted while
    // it shows the ask prompt.
    for (const bool storedMeanwhile : {true, false}) {
        SCOPED_TRACE(storedMeanwhile ? "stored meanwhile" : "deleted meanwhile");
        DeleteCatalogueKey();
        if (!storedMeanwhile) Store("Other-1");
        EnterPasswordDialog gate;
        RunWithDriver(gate, [&](GuiDriver& driver, HWND window) {
            EXPECT_EQ(Prompt(window), storedMeanwhile ? kChoosePrompt : kAskPrompt);
            // The key changes after the gate read it but before OK is clicked.
            if (storedMeanwhile) {
                Store("Other-1");
            } else {
                DeleteCatalogueKey();
            }
            Type(window, IDC_PASSWORD, "Mine-2");
            driver.Click(window, IDC_DIALOG_OK);
            driver.Flush();
            // No message is shown: the gate only switches to the prompt for what is stored now and
            // clears the field, taking nothing typed.
            EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
            EXPECT_EQ(Prompt(window), storedMeanwhile ? kAskPrompt : kChoosePrompt);
            EXPECT_EQ(WindowText(GetDlgItem(window, IDC_PASSWORD)), "");
            driver.Post(window, WM_CLOSE);
        });
        EXPECT_EQ(gate.Accepted(), 0);
        if (storedMeanwhile) {
            EXPECT_TRUE(Opens("Other-1")) << "the password stored meanwhile was overwritten";
        } else {
            // The deletion stands: the typed text was not taken as a first password.
            EXPECT_TRUE(StoredPasswordMissing());
        }
    }
}
