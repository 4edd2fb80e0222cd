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

void ListView::DeleteAllItems() { SendMessageA(Handle(), LVM_DELETEALLITEMS, 0, 0); }
