// The main window as a screen reader meets it: every control it reaches says
// what it does, read back through the accessibility interface as a reader
// reads it, and the skinned button with the keyboard focus shows it.
#include "catalogue/item_record.h"
#include "framework/code_page.h"
#include "main_window_fixture.h"
#include "pixels.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <map>
#include <regex>
#include <vector>

namespace {

// The name the accessibility interface gives the control, or "(no object)".
std::string AccessibleName(HWND control) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void**>(&accessible))))
        return "(no object)";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string text;
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name) text = Narrow(name);
    SysFreeString(name);
    accessible->Release();
    return text;
}

// A picture that only decorates: no text of its own, nothing to do.
bool IsDecoration(HWND control) {
    return ClassName(control) == "Static" &&
           (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

// The pixels of one column of a control's face, as painted now.
std::vector<COLORREF> Column(HWND control, int x) {
    RECT client;
    GetClientRect(control, &client);
    std::vector<COLORREF> column{PaintedPixel(control, x, 0)};
    HDC dc = GetDC(control);
    for (int y = 1; y < client.bottom; ++y) column.push_back(GetPixel(dc, x, y));
    ReleaseDC(control, dc);
    return column;
}

using AccessibleNames = MainWindowFixture;

} // namespace

TEST_F(AccessibleNames, EveryControlSaysWhatItDoes) {
    const std::map<int, std::string> names = {
        {IDC_ADD_FOLDER, "Add Folder"},
        {IDC_ADD_FILE, "Add File"},
        {IDC_SHOW, "Show"},
        {IDC_SHOW_OFF, "Show"},
        {IDC_HIDE, "Hide"},
        {IDC_HIDE_OFF, "Hide"},
        {IDC_REMOVE, "Remove"},
        {IDC_REMOVE_OFF, "Remove"},
        {IDC_BACKUP, "Backup"},
        {IDC_BACKUP_OFF, "Backup"},
        {IDC_ITEM_LIST, "Hidden items"},
        {IDC_MAIN_LINK, "http://www.example.com/"},
    };
    const std::regex generic("(Button|List|Static|Edit|SysListView32)[0-9]*", std::regex::icase);
    SeedCatalogueItem(0, folder.Folder("album"), ItemFolder, ItemShown);
    Run([&](GuiDriver& driver, HWND window) {
        driver.WaitUntilReady(window);
        CoInitialize(nullptr);
        // With no row selected the disabled stand-ins show; with one, the commands.
        for (const bool rowSelected : {false, true}) {
            SCOPED_TRACE(rowSelected ? "a row selected" : "no row selected");
            if (rowSelected) {
                LVITEMA item{};
                item.stateMask = item.state = LVIS_SELECTED;
                SendDlgItemMessageA(window, IDC_ITEM_LIST, LVM_SETITEMSTATE, 0,
                                    reinterpret_cast<LPARAM>(&item));
                driver.Flush();
            }
            for (HWND child = GetWindow(window, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                if (!IsWindowVisible(child) || IsDecoration(child)) continue;
                const int id = GetDlgCtrlID(child);
                SCOPED_TRACE(id);
                const std::string name = AccessibleName(child);
                EXPECT_FALSE(name.empty());
                EXPECT_FALSE(std::regex_match(name, generic)) << name;
                ASSERT_EQ(names.count(id), 1u) << "a control without an expected name: " << name;
                EXPECT_EQ(name, names.at(id));
                EXPECT_EQ(WindowText(child), names.at(id));
            }
        }
        CoUninitialize();
    });
}

TEST_F(AccessibleNames, TheSkinnedButtonWithTheFocusShowsIt) {
    Run([&](GuiDriver& driver, HWND window) {
        driver.WaitUntilReady(window);
        HWND addFolder = GetDlgItem(window, IDC_ADD_FOLDER),
             addFile = GetDlgItem(window, IDC_ADD_FILE);
        SendMessageA(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(addFolder), TRUE);
        const std::vector<COLORREF> focused = Column(addFolder, 3);
        SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(addFile), TRUE);
        EXPECT_NE(Column(addFolder, 3), focused) << "no mark left with the focus";
    });
}
