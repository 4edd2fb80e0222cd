#include "framework/list_view.h"

#include <commctrl.h>

void ListView::SetExtendedStyle(DWORD style) {
    SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style);
}

void ListView::InsertColumn(int index, const char* heading, int width) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.pszText = const_cast<char*>(heading);
    column.iSubItem = index;
    // A negative width is a sizing rule that only LVM_SETCOLUMNWIDTH understands.
    column.cx = width < 0 ? 0 : width;
    SendMessageA(Handle(), LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
    if (width < 0) SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, index, width);
}

int ListView::GetItemCount() const {
    return static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

int ListView::GetNextItem(int after, UINT flags) const {
    return static_cast<int>(SendMessageA(Handle(), LVM_GETNEXTITEM, after, flags));
}

LPARAM ListView::GetItemData(int row) const {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageA(Handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return 0;
    return item.lParam;
}

std::string ListView::GetItemText(int row, int column) const {
    char text[1024] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(Handle(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

void ListView::InsertItem(int row, const std::string& text, LPARAM data) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<char*>(text.c_str());
    item.lParam = data;
    SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void ListView::SetItemText(int row, int column, const std::string& text) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(Handle(), LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void ListView::DeleteItem(int row) { SendMessageA(Handle(), LVM_DELETEITEM, row, 0); }

void ListView::DeleteAllItems() { SendMessageA(Handle(), LVM_DELETEALLITEMS, 0, 0); }

ListView::BatchUpdate::BatchUpdate(ListView& list) : m_list(list.Handle()) {
    SendMessageA(m_list, WM_SETREDRAW, FALSE, 0);
}

ListView::BatchUpdate::~BatchUpdate() {
    SendMessageA(m_list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_list, nullptr, TRUE);
}
