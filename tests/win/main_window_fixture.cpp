#include "main_window_fixture.h"

#include "catalogue/path_scramble.h"
#include "framework/main_window.h"
#include "resources/resource_ids.h"

#include <commctrl.h>

void MainWindowFixture::SetUp() {
    InitCommonControls();
    ResetCatalogueKey();
    SetMainWindow(&dialog);
}

void MainWindowFixture::TearDown() {
    SetMainWindow(nullptr);
    DeleteCatalogueKey();
}

void MainWindowFixture::Seed(int number, const std::string& path, int type, int state,
                             const std::string& date) {
    std::string scrambled = path;
    ScramblePath(scrambled);
    WriteCatalogueValue("VNS_" + std::to_string(number), scrambled);
    WriteCatalogueValue("VNT_" + std::to_string(number),
                        std::to_string(type) + "," + std::to_string(state) + "," + date);
}

std::string Cell(HWND window, int row, int column) {
    char text[512] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendDlgItemMessageA(window, IDC_ITEM_LIST, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

int RowCount(HWND window) {
    return static_cast<int>(SendDlgItemMessageA(window, IDC_ITEM_LIST, LVM_GETITEMCOUNT, 0, 0));
}
