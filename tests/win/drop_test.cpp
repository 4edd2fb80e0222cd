// Folders and files dropped on the main window from Explorer: a real WM_DROPFILES
// with a drop handle made here, as the shell makes it.
#include "catalogue/item_disk.h"
#include "framework/code_page.h"
#include "main_window_fixture.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>

namespace {

// A drop handle as the shell passes it: DROPFILES followed by the UTF-16 paths,
// each ending in a zero, and one more zero. The window frees it with DragFinish.
HDROP MakeDrop(const std::vector<std::string>& paths) {
    std::wstring names;
    for (const std::string& path : paths) names += Widen(path) + L'\0';
    names += L'\0';
    const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

void Drop(GuiDriver& driver, HWND window, const std::vector<std::string>& paths) {
    driver.Post(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)));
    driver.Flush();
}

using DropTest = MainWindowFixture;

} // namespace

TEST_F(DropTest, DroppedItemsAreAddedHiddenInTheOrderDropped) {
    const std::string second = folder.Folder("second"), letter = folder.File("letter.txt"),
                      first = folder.Folder("first");
    Run([&](GuiDriver& driver, HWND window) {
        EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
        Drop(driver, window, {second, letter, first});
        ASSERT_EQ(RowCount(window), 3);
        const struct {
            const std::string& path;
            const char* type;
        } rows[] = {{second, "Folder"}, {letter, "File"}, {first, "Folder"}};
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(Cell(window, row, 0), rows[row].path);
            EXPECT_EQ(Cell(window, row, 1), rows[row].type);
            EXPECT_EQ(Cell(window, row, 2), "Hide");
            EXPECT_EQ(VisibilityOf(rows[row].path), kHiddenBits);
        }
        // The same items again, in other spellings: nothing new, nothing said.
        Drop(driver, window, {second + "\\", letter});
        EXPECT_EQ(RowCount(window), 3);
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
    });
    const std::map<std::string, std::string> key = ReadCatalogueKey();
    EXPECT_EQ(key.count("VNS_2"), 1u);
    EXPECT_EQ(key.count("VNS_3"), 0u) << "a second record of one item";
}

TEST_F(DropTest, RefusedItemsAreToldOnceAtTheEnd) {
    const std::string kept = folder.Folder("kept"), gone = folder.Missing("gone"),
                      alsoGone = folder.Missing("also gone");
    Run([&](GuiDriver& driver, HWND window) {
        Drop(driver, window, {"C:\\", gone, kept, alsoGone});
        EXPECT_EQ(TakeMessage(driver), "Can not access " + gone + " and 1 more");
        EXPECT_EQ(TakeMessage(driver), "Windows or this program needs this to stay visible: C:\\");
        EXPECT_EQ(driver.FindWindowNow("VARN Folder Dizud", IDC_MESSAGE_TEXT), nullptr);
        ASSERT_EQ(RowCount(window), 1);
        EXPECT_EQ(Cell(window, 0, 0), kept);
        EXPECT_EQ(VisibilityOf(kept), kHiddenBits);
    });
    EXPECT_EQ(VisibilityOf("C:\\") & kHiddenBits, 0u);
}
