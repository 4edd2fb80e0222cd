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

std::string ListView::GetItemText(int row, int column) const {
    char text[1024] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(Handle(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

void ListView::SetSource(RowSource* source) {
    m_source = source;
    source->SetRowObserver(this);
}

void ListView::SetRowCount(int count) {
    SendMessageA(Handle(), LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL);
}

void ListView::RedrawRows(int first, int last) {
    SendMessageA(Handle(), LVM_REDRAWITEMS, first, last);
}

// Row by row: clearing every row at once costs a call per row in a virtual list.
// Each search starts after the row just cleared, so the walk ends even where no
// list answers (a catalogue without a window).
void ListView::ClearSelection() {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED;
    for (int after = -1, row = GetNextItem(after, LVNI_SELECTED); row > after;
         after = row, row = GetNextItem(after, LVNI_SELECTED))
        SendMessageA(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void ListView::RowsRemoved(int count) {
    ClearSelection();
    SetRowCount(count);
}

bool ListView::OnReflectedNotify(NMHDR* header, LRESULT& result) {
    if (header->code != LVN_GETDISPINFOA) return false;
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const char* text = m_source && item.iItem >= 0 && item.iItem < GetItemCount()
                               ? m_source->CellText(item.iItem, item.iSubItem)
                               : "";
        lstrcpynA(item.pszText, text, item.cchTextMax);
    }
    result = 0;
    return true;
}
