// "/add PATH..." started as Explorer's verb or a command line starts it: with
// the program closed it opens behind its gate and adds the paths; with the
// program open it hands them to that window and ends.
#include "catalogue/item_disk.h"
#include "program_process.h"
#include "resources/resource_ids.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kMessageBoxTextId = 0xFFFF;

std::string Quoted(const std::vector<std::string>& paths) {
    std::string line = "/add";
    for (const std::string& path : paths) line += " \"" + path + "\"";
    return line;
}

bool WaitForRows(HWND window, int rows) {
    for (DWORD waited = 0; waited < kProgramWaitMs; waited += 20) {
        if (ProgramRowCount(window) == rows) return true;
        Sleep(20);
    }
    return false;
}

// A password "test" is set, so that every start asks for it.
class AddSwitch : public ProgramProcessTest {
protected:
    void SetUp() override {
        ProgramProcessTest::SetUp();
        StartAfresh();
    }

    // An empty catalogue and safety copy, behind the password.
    void StartAfresh() {
        ResetCatalogueKey();
        StoreTestPassword(); // "test", at a count that costs no time
    }

    // Starts the program with no path to add and opens its window.
    HWND OpenProgram() {
        opened = Start("runasadmin");
        return OpenThroughGate();
    }

    void TearDown() override {
        if (opened.handle) CloseHandle(opened.handle);
        ProgramProcessTest::TearDown();
    }

    TempFolder folder;
    Process opened;
};

} // namespace

TEST_F(AddSwitch, WithTheProgramClosedTheGateComesFirstThenEveryPathIsAdded) {
    const std::vector<std::string> paths = {folder.Folder("album"), folder.File("letter.txt"),
                                            folder.Folder("with space")};
    Process started = Start(Quoted(paths));
    ASSERT_NE(WaitForGate(), nullptr);
    for (const std::string& path : paths)
        EXPECT_EQ(VisibilityOf(path) & kHiddenBits, 0u) << "hidden before the gate";

    HWND window = OpenThroughGate();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ProcessOf(window), started.id) << "the switch relaunched itself";
    ASSERT_TRUE(WaitForRows(window, 3));
    EXPECT_EQ(StoredPaths(), std::set<std::string>(paths.begin(), paths.end()));
    for (const std::string& path : paths)
        EXPECT_EQ(VisibilityOf(path) & kHiddenBits, kHiddenBits) << path;
    EXPECT_TRUE(ProgramWindows(false).empty()) << "a message came";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeOf(started.handle), 0u);
}

TEST_F(AddSwitch, WithTheProgramOpenThePathsGoToItsWindowAndTheStartEnds) {
    HWND window = OpenProgram();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> one = {folder.Folder("one")};
    const std::vector<std::string> three = {folder.Folder("two"), folder.File("three.txt"),
                                            folder.Folder("four")};
    int rows = 0;
    for (const auto& paths : {one, three}) {
        SCOPED_TRACE(paths.size());
        Process started = Start(Quoted(paths));
        EXPECT_EQ(ExitCodeOf(started.handle), 0u);
        rows += static_cast<int>(paths.size());
        EXPECT_TRUE(WaitForRows(window, rows));
        EXPECT_EQ(ProgramWindows(true).size(), 1u) << "a second window opened";
        EXPECT_TRUE(ProgramWindows(false).empty()) << "a box or a message came";
        for (const std::string& path : paths)
            EXPECT_EQ(VisibilityOf(path) & kHiddenBits, kHiddenBits) << path;
    }
    EXPECT_EQ(StoredPaths().size(), 4u);
    CloseInstance(window);
}

// Explorer starts a copy per selected item: the first asks for the password, the
// others hand their paths to its window meanwhile, and all come as one add.
TEST_F(AddSwitch, PathsHandedOverWhileTheGateAsksAreAddedWithTheFirstAsOne) {
    const std::string kept = folder.Folder("kept"), gone = folder.Missing("gone"),
                      alsoGone = folder.Missing("also gone");
    Process first = Start(Quoted({gone}));
    HWND gate = WaitForGate();
    ASSERT_NE(gate, nullptr);
    for (const std::string& path : {kept, alsoGone}) {
        Process other = Start(Quoted({path}));
        EXPECT_EQ(ExitCodeOf(other.handle), 0u) << path;
    }
    EXPECT_TRUE(IsWindowVisible(gate));
    HWND window = OpenThroughGate();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TakeProgramMessage(), "Can not access " + gone + " and 1 more");
    EXPECT_TRUE(WaitForRows(window, 1));
    EXPECT_EQ(StoredPaths(), std::set<std::string>{kept});
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeOf(first.handle), 2u) << "some paths were not added";
}

// Whatever a drop would refuse is told as a drop's refusals are, by the window
// that adds: the start's own window (exit code 2) or the open one.
TEST_F(AddSwitch, RefusedPathsAreToldAsADropsAre) {
    const std::string kept = folder.Folder("kept"), gone = folder.Missing("gone"),
                      alsoGone = folder.Missing("also gone");
    const std::vector<std::string> paths = {"C:\\", gone, kept, alsoGone, "relative\\name"};
    const std::vector<std::string> told = {
        "Can not access " + gone + " and 2 more",
        "Windows or this program needs this to stay visible: C:\\"};
    for (const bool programOpen : {false, true}) {
        SCOPED_TRACE(programOpen ? "program open" : "program closed");
        StartAfresh();
        HWND window = programOpen ? OpenProgram() : nullptr;
        Process started = Start(Quoted(paths));
        if (programOpen) {
            EXPECT_EQ(ExitCodeOf(started.handle), 0u) << "the open window did not take the paths";
        } else {
            window = OpenThroughGate();
        }
        ASSERT_NE(window, nullptr);
        for (const std::string& text : told) EXPECT_EQ(TakeProgramMessage(), text);
        EXPECT_TRUE(WaitForRows(window, 1));
        EXPECT_EQ(StoredPaths(), std::set<std::string>{kept});
        EXPECT_EQ(VisibilityOf("C:\\") & kHiddenBits, 0u);
        CloseInstance(window);
        if (!programOpen) {
            EXPECT_EQ(ExitCodeOf(started.handle), 2u);
        }
        SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(AddSwitch, NothingIsAddedWhenTheGateIsNotPassed) {
    const std::string path = folder.Folder("album");
    Process started = Start(Quoted({path}));
    HWND gate = WaitForGate();
    ASSERT_NE(gate, nullptr);
    PostMessageA(gate, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeOf(started.handle), 1u);
    EXPECT_TRUE(StoredPaths().empty());
    EXPECT_EQ(VisibilityOf(path) & kHiddenBits, 0u);
}

TEST_F(AddSwitch, TheSwitchWithoutAPathSaysSoAndEnds) {
    for (const char* line : {"/add", "-ADD \"\""}) {
        SCOPED_TRACE(line);
        Process started = Start(line);
        HWND box = WaitForProgramWindow(false);
        ASSERT_NE(box, nullptr);
        char text[256] = {};
        GetDlgItemTextA(box, kMessageBoxTextId, text, sizeof(text));
        EXPECT_STREQ(text, "Give the full paths of the folders and files to hide after /add.");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(ExitCodeOf(started.handle), 3u);
        EXPECT_TRUE(ProgramWindows(true).empty());
    }
}
