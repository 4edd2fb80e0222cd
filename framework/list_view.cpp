/*
 * Wraps a list view control. SetSource makes the list the source's RowObserver, so changes to the
 * source's rows reach SetRowCount, RedrawRows and RowsRemoved. Each cell's text is fetched from
 * the source on demand through the reflected LVN_GETDISPINFO in OnReflectedNotify.
 */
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
    // The column is first inserted with width 0 when the width is negative. For example,
    // LVSCW_AUTOSIZE_USEHEADER (-2) is then applied by LVM_SETCOLUMNWIDTH.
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
    // The buffer is char, so its byte size equals its character count. A longer text comes back
    // cut to 1023 characters.
    item.cchTextMax = sizeof(text);
    SendMessageA(Handle(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

void ListView::SetSource(RowSource* source) {
    // `source` must not be null, because it is dereferenced right away.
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
    // Only LVIS_SELECTED is in the mask and `state` stays 0, so each call clears the selected bit
    // and leaves the other bits alone.
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED;
    for (int after = -1, row = GetNextItem(after, LVNI_SELECTED); row > after;
         after = row, row = GetNextItem(after, LVNI_SELECTED))
        SendMessageA(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void ListView::AppendRows(int count, bool checked) {
    // The header's item count is the number of columns, used below to mark every subitem as a
    // callback.
    const HWND header = reinterpret_cast<HWND>(SendMessageA(Handle(), LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    // Drawing is suspended while the rows are inserted and resumed afterwards with one full
    // invalidation, instead of a repaint per row.
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < count; ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        // Inserting at the current count appends the row at the end.
        item.iItem = GetItemCount();
        item.pszText = LPSTR_TEXTCALLBACKA;
        const int row = static_cast<int>(
            SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        // A failed insert returns -1, which ends the loop and leaves the rows added so far.
        if (row < 0) break;
        // A column's text is asked of the source only where it is set so.
        for (item.iSubItem = 1; item.iSubItem < columns; ++item.iSubItem)
            SendMessageA(Handle(), LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        SetChecked(row, checked);
    }
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

bool ListView::IsChecked(int row) const {
    return ShowsChecked(
        static_cast<UINT>(SendMessageA(Handle(), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK)));
}

bool ListView::ShowsChecked(UINT state) {
    // The state image index sits in bits 12 to 15. For example, INDEXTOSTATEIMAGEMASK(2) is
    // 0x2000, which shifts down to 2, and 1 is the unchecked box.
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2; // image 2 is the checked box
}

void ListView::SetChecked(int row, bool checked) {
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageA(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void ListView::RowsRemoved(int count) {
    // The selection is cleared before the count changes, because the old selected indices would
    // otherwise name other rows or rows past the end.
    ClearSelection();
    SetRowCount(count);
}

bool ListView::OnReflectedNotify(NMHDR* header, LRESULT& result) {
    if (header->code != LVN_GETDISPINFOA) return false;
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        // A row outside 0 to count-1, or a list with no source, shows an empty text.
        const char* text = m_source && item.iItem >= 0 && item.iItem < GetItemCount()
                               ? m_source->CellText(item.iItem, item.iSubItem)
                               : "";
        // lstrcpynA cuts a long text to cchTextMax-1 characters and always adds the terminator.
        lstrcpynA(item.pszText, text, item.cchTextMax);
    }
    result = 0;
    return true;
}
