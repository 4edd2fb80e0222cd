// Paths handed to the open main window by another start of the program: a real
// WM_COPYDATA, sent as another process sends it, whatever it carries.
#include "app/name_list.h"
#include "main_window_fixture.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr ULONG_PTR kHandoverTag = 0x56414444;

struct CopyData {
    ULONG_PTR tag;
    std::u16string units;
    DWORD bytes;
};

CopyData Handover(const std::vector<std::string>& paths) {
    std::vector<std::u16string> names;
    for (const std::string& path : paths) names.emplace_back(path.begin(), path.end());
    const std::u16string units = JoinNames(names);
    return {kHandoverTag, units, static_cast<DWORD>(units.size() * sizeof(char16_t))};
}

// What the window answered: TRUE when it took the data.
LRESULT Send(HWND window, const CopyData& data, bool withData = true) {
    COPYDATASTRUCT copy{};
    copy.dwData = data.tag;
    copy.cbData = data.bytes;
    copy.lpData = withData ? const_cast<char16_t*>(data.units.data()) : nullptr;
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, 5000,
                        &answer);
    return static_cast<LRESULT>(answer);
}

using HandoverTest = MainWindowFixture;

} // namespace

// Several starts hand over within moments of one another, as Explorer starts a
// copy per item of a selection: one add, its refusals told once.
TEST_F(HandoverTest, HandoversCloseTogetherAreAddedAsOne) {
    const std::string kept = folder.Folder("kept"), gone = folder.Missing("gone"),
                      alsoGone = folder.Missing("also gone"), file = folder.File("letter.txt");
    Run([&](GuiDriver& driver, HWND window) {
        driver.WaitUntilReady(window);
        for (const auto& paths : {std::vector<std::string>{gone}, {kept, file}, {alsoGone}})
            EXPECT_EQ(Send(window, Handover(paths)), TRUE);
        EXPECT_EQ(TakeMessage(driver), "Can not access " + gone + " and 1 more");
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
        ASSERT_EQ(RowCount(window), 2);
        EXPECT_EQ(Cell(window, 0, 0), kept);
        EXPECT_EQ(Cell(window, 1, 0), file);
        EXPECT_EQ(VisibilityOf(kept) & kHiddenBits, kHiddenBits);
    });
}

// Data that is not a whole handover is refused and changes nothing.
TEST_F(HandoverTest, DataThatIsNotAHandoverIsRefused) {
    const std::string path = folder.Folder("album");
    const CopyData good = Handover({path});
    struct Case {
        const char* what;
        CopyData data;
        bool withData;
    };
    const Case cases[] = {
        {"another tag", {kHandoverTag + 1, good.units, good.bytes}, true},
        {"no data", {kHandoverTag, u"", 0}, true},
        {"odd size", {kHandoverTag, good.units, good.bytes - 1}, true},
        {"no closing zero", {kHandoverTag, good.units, good.bytes - 2}, true},
        {"a size and no pointer", good, false},
        {"too long",
         {kHandoverTag, std::u16string(kMaxNameListUnits + 1, u'\0'),
          static_cast<DWORD>((kMaxNameListUnits + 1) * sizeof(char16_t))},
         true},
    };
    Run([&](GuiDriver& driver, HWND window) {
        driver.WaitUntilReady(window);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(Send(window, c.data, c.withData), FALSE);
        }
        Sleep(600); // longer than the window gathers handovers
        driver.Flush();
        EXPECT_EQ(RowCount(window), 0);
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
    });
    EXPECT_EQ(VisibilityOf(path) & kHiddenBits, 0u);
}
