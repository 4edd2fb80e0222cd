// The program started as a user or the uninstaller starts it: the elevated
// relaunch, the relaunched copy's window, the single-instance rule and the
// uninstaller's switch.
#include "catalogue/item_disk.h"
#include "catalogue/item_record.h"
#include "program_process.h"
#include "resources/resource_ids.h"
#include "security/password_cipher.h"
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

TEST_F(Startup, ThePasswordSetAtTheFirstStartIsTheOnlyOneThatOpensTheProgram) {
    DeleteCatalogueKey();
    Process first = Start("runasadmin");
    HWND window = OpenThroughGate("Opal-42");
    ASSERT_NE(window, nullptr) << "the first text typed did not open the program";
    CloseInstance(window);
    CloseHandle(first.handle);

    Process second = Start("runasadmin");
    HWND gate = WaitForGate();
    ASSERT_NE(gate, nullptr);
    for (const char* wrong : {"opal-42", "Opal-4", "other"}) {
        SCOPED_TRACE(wrong);
        TypePassword(gate, wrong);
        EXPECT_EQ(TakeProgramMessage(), "Incorrect password. Please enter correct password to access the software.");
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
        PasswordCipher cipher(kPassPhrase);
        char password[kPasswordBufferSize] = "test";
        ASSERT_TRUE(CreateStoredPassword(&cipher, password));
        for (int number = 0; number < 2; ++number) {
            SeedCatalogueItem(number, items[number], number, ItemHidden);
            SetFileAttributesA(items[number].c_str(), GetFileAttributesA(items[number].c_str()) | kHiddenBits);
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
            if (value.first != "VNO") names.push_back(value.first);
        return names;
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
        EXPECT_EQ(ReadCatalogueKey(), before);
        for (const std::string& item : items) EXPECT_EQ(VisibilityOf(item) & kHiddenBits, kHiddenBits) << item;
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
}

TEST_F(UninstallSwitch, NothingListedEndsAtOnceWithoutAskingForAPassword) {
    ResetCatalogueKey();
    const Process process = Start("/uninstall");
    EXPECT_EQ(ExitCodeOf(process.handle), 0u) << "the switch waited for something";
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
        EXPECT_EQ((VisibilityOf(path) & kHiddenBits) == kHiddenBits, listed.count(path) == 1) << path;
}
