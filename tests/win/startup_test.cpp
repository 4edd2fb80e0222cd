// The program started as a user or the uninstaller starts it: the elevated
// relaunch, the relaunched copy's window, the single-instance rule and the
// uninstaller's switch.
#include "catalogue/item_disk.h"
#include "catalogue/item_record.h"
#include "catalogue/path_scramble.h"
#include "catalogue/safety_copy_file_win.h"
#include "catalogue/stored_values.h"
#include "gui_driver.h"
#include "program_process.h"
#include "resources/resource_ids.h"
#include "framework/program_key.h"
#include "security/stored_password.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int kMessageBoxTextId = 0xFFFF;

class Startup : public ProgramProcessTest {};
} // namespace

TEST_F(Startup, PlainArgumentsOpenTheWindowDirectlyOtherwiseTheProgramRelaunchesItself) {
    struct Case {
        const char* arguments;
        bool relaunches;
    };
    const Case cases[] = {
        {"", true},
        {"/switch -other", true},
        {"runasadmin", false},
        {"anything", false},
    };
    ASSERT_TRUE(ProgramWindows(true).empty()) << "an instance is already running";
    ResetCatalogueKey();
    StoreTestPassword(); // "test", at a count that costs no time
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Process started = Start(c.arguments);
        ASSERT_NE(started.handle, nullptr);
        HWND window = OpenThroughGate();
        ASSERT_NE(window, nullptr) << "no main window appeared";
        if (c.relaunches) {
            EXPECT_NE(ProcessOf(window), started.id);
            EXPECT_TRUE(Ends(started.handle)) << "the launcher did not end";
            DWORD exitCode = 1;
            GetExitCodeProcess(started.handle, &exitCode);
            EXPECT_EQ(exitCode, 0u);
        } else {
            EXPECT_EQ(ProcessOf(window), started.id);
        }
        EXPECT_TRUE(ProgramWindows(false).empty()) << "a message box appeared";
        CloseInstance(window);
        CloseHandle(started.handle);
    }
}

TEST_F(Startup, ASecondStartIsRefusedOnceAndLeavesTheFirstUntouched) {
    ResetCatalogueKey();
    StoreTestPassword();
    Process first = Start("runasadmin");
    ASSERT_NE(first.handle, nullptr);
    HWND window = OpenThroughGate();
    ASSERT_NE(window, nullptr);

    Process second = Start("");
    ASSERT_NE(second.handle, nullptr);
    HWND box = WaitForProgramWindow(false);
    ASSERT_NE(box, nullptr) << "no message for the second start";
    EXPECT_EQ(ProcessOf(box), second.id);
    char text[256] = {};
    GetDlgItemTextA(box, kMessageBoxTextId, text, sizeof(text));
    EXPECT_STREQ(text, "Anoter Instance Already Running");
    EXPECT_EQ(ProgramWindows(false).size(), 1u);
    EXPECT_EQ(ProgramWindows(true).size(), 1u) << "the second start opened a main window";

    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Ends(second.handle));
    EXPECT_TRUE(ProgramWindows(false).empty()) << "the message came more than once";
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(WaitForSingleObject(first.handle, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    CloseInstance(window);
    CloseHandle(first.handle);
    CloseHandle(second.handle);
}

// With the program's own count throughout: the first start stores a verifier,
// and each attempt at the next start derives it.
TEST_F(Startup, ThePasswordSetAtTheFirstStartIsTheOnlyOneThatOpensTheProgram) {
    DeleteCatalogueKey();
    Process first = Start("runasadmin");
    HWND firstGate = WaitForGate();
    ASSERT_NE(firstGate, nullptr);
    EXPECT_NE(WindowText(GetDlgItem(firstGate, IDC_PASSWORD_PROMPT)).find("Choose a password"),
              std::string::npos)
        << "the first start does not say that the text typed becomes the password";
    HWND window = OpenThroughGate("Opal-42");
    ASSERT_NE(window, nullptr) << "the first text typed did not open the program";
    CloseInstance(window);
    CloseHandle(first.handle);
    std::vector<BYTE> value;
    DWORD type = REG_NONE;
    EXPECT_TRUE(ReadKeyValue(kVerifierValueName, value, type));
    EXPECT_FALSE(ReadKeyValue(kOldPasswordValueName, value, type));

    Process second = Start("runasadmin");
    HWND gate = WaitForGate();
    ASSERT_NE(gate, nullptr);
    for (const char* wrong : {"opal-42", "Opal-4", "other"}) {
        SCOPED_TRACE(wrong);
        TypePassword(gate, wrong);
        EXPECT_EQ(TakeProgramMessage(),
                  "Incorrect password. Please enter correct password to access the software.");
        EXPECT_TRUE(ProgramWindows(true).empty());
        EXPECT_TRUE(IsWindowVisible(gate));
    }
    TypePassword(gate, "Opal-42");
    window = WaitForProgramWindow(true);
    ASSERT_NE(window, nullptr);
    CloseInstance(window);
    CloseHandle(second.handle);
}

namespace {

// Two hidden items in the catalogue, behind the password "test".
class UninstallSwitch : public Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        ResetCatalogueKey();
        StoreTestPassword("test");
        for (int number = 0; number < 2; ++number) {
            SeedCatalogueItem(number, items[number], number, ItemHidden);
            SetFileAttributesA(items[number].c_str(),
                               GetFileAttributesA(items[number].c_str()) | kHiddenBits);
        }
    }

    // Starts the switch and returns its gate, which must be its own.
    HWND StartSwitch() {
        started = Start("/uninstall");
        HWND gate = WaitForGate();
        EXPECT_NE(gate, nullptr);
        EXPECT_EQ(ProcessOf(gate), started.id) << "the switch relaunched itself";
        return gate;
    }

    std::vector<std::string> CatalogueValueNames() {
        std::vector<std::string> names;
        for (const auto& value : ReadCatalogueKey())
            if (!IsPasswordValueName(value.first)) names.push_back(value.first);
        return names;
    }

    // Nothing of the program is left in the registry: no key, so no value.
    static void ExpectNoKeyLeft() {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, KEY_QUERY_VALUE, &key),
                  ERROR_FILE_NOT_FOUND)
            << "the program's key is still there";
        if (key) RegCloseKey(key);
        EXPECT_TRUE(ReadCatalogueKey().empty());
    }

    TempFolder folder;
    const std::string items[2] = {folder.Folder("album"), folder.File("letter.txt")};
    Process started;
};
} // namespace

TEST_F(UninstallSwitch, TheRightPasswordShowsEveryItemAndEmptiesTheCatalogue) {
    HWND gate = StartSwitch();
    ASSERT_NE(gate, nullptr);
    TypePassword(gate, "test");
    EXPECT_EQ(ExitCodeOf(started.handle), 0u);
    for (const std::string& item : items) EXPECT_EQ(VisibilityOf(item) & kHiddenBits, 0u) << item;
    EXPECT_TRUE(CatalogueValueNames().empty());
    EXPECT_TRUE(ProgramWindows(true).empty()) << "the switch opened the main window";
    // The full path also forgets the password, old and new, and the count: a new
    // installation starts as a first start.
    ExpectNoKeyLeft();
    EXPECT_TRUE(StoredPasswordMissing());
}

// A password still in the old format, and a count of wrong attempts: gone too.
TEST_F(UninstallSwitch, TheFullPathLeavesNoValueOfTheProgram) {
    ForgetStoredPassword();
    StoreOldPassword("test");
    WriteKeyValue(kFailedAttemptsValueName, REG_DWORD, {2, 0, 0, 0});
    WriteCatalogueValue("VNSx0", "a stray of an older version");
    HWND gate = StartSwitch();
    ASSERT_NE(gate, nullptr);
    TypePassword(gate, "test");
    EXPECT_EQ(ExitCodeOf(started.handle), 0u);
    for (const std::string& item : items) EXPECT_EQ(VisibilityOf(item) & kHiddenBits, 0u) << item;
    ExpectNoKeyLeft();
}

TEST_F(UninstallSwitch, AWrongPasswordOrCancelChangesNothing) {
    const std::map<std::string, std::string> before = ReadCatalogueKey();
    for (const bool typesWrongPassword : {true, false}) {
        SCOPED_TRACE(typesWrongPassword ? "wrong password, then cancel" : "cancel");
        HWND gate = StartSwitch();
        ASSERT_NE(gate, nullptr);
        if (typesWrongPassword) {
            TypePassword(gate, "Test");
            EXPECT_EQ(TakeProgramMessage(),
                      "Incorrect password. Please enter correct password to access the software.");
        }
        PostMessageA(gate, WM_CLOSE, 0, 0);
        EXPECT_EQ(ExitCodeOf(started.handle), 1u);
        std::map<std::string, std::string> after = ReadCatalogueKey();
        after.erase(kFailedAttemptsValueName); // the wrong password counts
        EXPECT_EQ(after, before);
        for (const std::string& item : items)
            EXPECT_EQ(VisibilityOf(item) & kHiddenBits, kHiddenBits) << item;
    }
}

// An item on a drive that is not there cannot be shown: it stays listed, the
// others are shown, and the uninstaller hears so, with the system's reason.
TEST_F(UninstallSwitch, AnItemThatCannotBeShownStaysListed) {
    SeedCatalogueItem(2, "P:\\away\\photos", ItemFolder, ItemHidden);
    HWND gate = StartSwitch();
    ASSERT_NE(gate, nullptr);
    TypePassword(gate, "test");
    EXPECT_EQ(TakeProgramMessage(), "Failed to show some folder: Path not found.");
    EXPECT_EQ(ExitCodeOf(started.handle), 2u);
    for (const std::string& item : items) EXPECT_EQ(VisibilityOf(item) & kHiddenBits, 0u) << item;
    EXPECT_EQ(CatalogueValueNames(), (std::vector<std::string>{"VNS_0", "VNT_0"}));
    EXPECT_EQ(MatchStoredPassword("test"), PasswordMatch::Matches)
        << "the password went with items listed";
}

TEST_F(UninstallSwitch, NothingListedEndsAtOnceWithoutAskingForAPassword) {
    ResetCatalogueKey();
    const Process process = Start("/uninstall");
    EXPECT_EQ(ExitCodeOf(process.handle), 0u) << "the switch waited for something";
    ExpectNoKeyLeft();
}

// With a password and nothing listed, the gate first; then the key goes too.
TEST_F(UninstallSwitch, NothingListedBehindAPasswordLeavesNoKeyEither) {
    ResetCatalogueKey();
    StoreTestPassword("test");
    HWND gate = StartSwitch();
    ASSERT_NE(gate, nullptr);
    TypePassword(gate, "test");
    EXPECT_EQ(ExitCodeOf(started.handle), 0u);
    ExpectNoKeyLeft();
}

// Cancel in the progress dialog stops after the current item: every item still
// listed is still hidden, every other one is visible, and the uninstaller hears
// that the work was stopped.
TEST_F(UninstallSwitch, CancelDuringTheWorkStopsWithTheRestListedAndHidden) {
    constexpr int kManyItems = 5000; // enough to outlast the progress dialog's delay
    std::vector<std::string> paths(items, items + 2);
    for (int i = 0; i < kManyItems; ++i) {
        paths.push_back(folder.Folder("item " + std::to_string(i)));
        SeedCatalogueItem(2 + i, paths.back(), ItemFolder, ItemHidden);
        SetFileAttributesA(paths.back().c_str(), FILE_ATTRIBUTE_DIRECTORY | kHiddenBits);
    }
    HWND gate = StartSwitch();
    ASSERT_NE(gate, nullptr);
    TypePassword(gate, "test");
    HWND progress = nullptr;
    for (DWORD waited = 0; !progress && waited < kProgramWaitMs; waited += 10) {
        for (HWND window : ProgramWindows(false))
            if (GetDlgItem(window, IDC_PROGRESS_BAR)) progress = window;
        Sleep(10);
    }
    ASSERT_NE(progress, nullptr) << "no progress dialog";
    PostMessageA(progress, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(progress, IDCANCEL)));
    EXPECT_EQ(ExitCodeOf(started.handle), 1u);

    const std::set<std::string> listed = StoredPaths();
    EXPECT_GT(listed.size(), 0u) << "Cancel came after the work had ended";
    EXPECT_LT(listed.size(), paths.size()) << "nothing was shown before Cancel";
    for (const std::string& path : paths)
        EXPECT_EQ((VisibilityOf(path) & kHiddenBits) == kHiddenBits, listed.count(path) == 1)
            << path;
}

// The count of wrong attempts outlives the program: started again after five, it
// waits before it takes any attempt, then opens with the password and forgets
// the count.
// A start reads the safety copy instead of the key while the program itself was
// the last to write the key: the gate must leave the key's time alone. A record
// that only the copy holds shows which was read: read from the copy it is one
// more row and stays out of the key; the key enumerated instead would list it
// again from the copy and store it.
TEST_F(Startup, AStartThroughTheGateReadsTheCopyItsLastRunLeft) {
    ResetCatalogueKey();
    StoreTestPassword();
    TempFolder folder;
    const std::string listed = folder.Folder("listed"), onlyInCopy = folder.Folder("copy only");
    SeedCatalogueItem(0, listed, ItemFolder, ItemShown);
    Process first = Start("runasadmin");
    HWND window = OpenThroughGate();
    ASSERT_NE(window, nullptr);
    CloseInstance(window);
    CloseHandle(first.handle);

    std::map<std::string, std::string> values = ReadCatalogueKey();
    std::string scrambled = onlyInCopy;
    ScramblePath(scrambled);
    values["VNS_1"] = scrambled;
    values["VNT_1"] = FormatStateValue(ItemFolder, ItemShown, "1:2:2026 3:4");
    ASSERT_TRUE(
        WindowsSafetyCopyFile(SafetyCopyPath()).Replace(SafetyCopyOf(values, CatalogueKeyTime())));
    Process second = Start("runasadmin");
    window = OpenThroughGate();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ProgramRowCount(window), 2);
    CloseInstance(window);
    CloseHandle(second.handle);
    EXPECT_EQ(StoredPaths(), std::set<std::string>{listed}) << "the start enumerated the key";
}

TEST_F(Startup, AfterFiveWrongAttemptsARestartWaitsToo) {
    ResetCatalogueKey();
    StoreTestPassword("test");
    WriteKeyValue(kFailedAttemptsValueName, REG_DWORD, {5, 0, 0, 0});
    Process started = Start("runasadmin");
    HWND gate = WaitForGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(gate, IDC_PASSWORD_PROMPT))
                  .find("Too many wrong passwords: wait 2 seconds"),
              0u);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(gate, IDC_DIALOG_OK)));
    TypePassword(gate, "test"); // during the wait: not taken
    Sleep(300);
    EXPECT_TRUE(ProgramWindows(true).empty()) << "an attempt was taken during the wait";
    for (DWORD waited = 0;
         !IsWindowEnabled(GetDlgItem(gate, IDC_DIALOG_OK)) && waited < kProgramWaitMs; waited += 50)
        Sleep(50);
    TypePassword(gate, "test");
    HWND window = WaitForProgramWindow(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FailedAttempts(), 0);
    CloseInstance(window);
    CloseHandle(started.handle);
}
