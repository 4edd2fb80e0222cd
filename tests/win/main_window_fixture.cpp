/*
 * Gives each main-window test a fresh catalogue key, a stored test password and the fixture's
 * dialog registered as main window, all undone afterwards, and reads the main window's item list
 * from inside this process.
 */
#include "main_window_fixture.h"

#include "framework/main_window.h"
#include "resources/resource_ids.h"

#include <commctrl.h>

void MainWindowFixture::SetUp() {
    InitCommonControls();
    ResetCatalogueKey();
    StoreTestPassword(); // "test", at a count that costs no time
    SetMainWindow(&dialog);
}

void MainWindowFixture::TearDown() {
    SetMainWindow(nullptr);
    DeleteCatalogueKey();
}

std::string ListCell(HWND list, int row, int column) {
    char text[1024] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    // The buffer lives in this process and starts zeroed, so a call that writes nothing returns an
    // empty string.
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

std::string Cell(HWND window, int row, int column) {
    return ListCell(GetDlgItem(window, IDC_ITEM_LIST), row, column);
}

int RowCount(HWND window) {
    return static_cast<int>(SendDlgItemMessageA(window, IDC_ITEM_LIST, LVM_GETITEMCOUNT, 0, 0));
}
