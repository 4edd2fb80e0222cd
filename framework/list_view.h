// A report-style list view control bound to an object. It holds no texts of its
// own and asks its source for each cell it draws or is asked for. Its rows are
// virtual when the control has the LVS_OWNERDATA style, so that a row costs
// nothing to add; without it the control holds its rows (AppendRows), and with
// them their check boxes (LVS_EX_CHECKBOXES).
#pragma once

#include "framework/control.h"
#include "framework/row_source.h"

#include <string>

class ListView : public Control, public RowObserver {
public:
    void SetExtendedStyle(DWORD style);
    // Inserts a left-aligned column; `width` may be LVSCW_AUTOSIZE_USEHEADER.
    void InsertColumn(int index, const char* heading, int width);
    int GetItemCount() const;
    // The next row after `after` (-1: from the start) with `flags`, or -1.
    int GetNextItem(int after, UINT flags) const;
    std::string GetItemText(int row, int column) const;

    // Shows the rows of `source`, which outlives the list's use of it: the list
    // asks it for texts and is told as its rows change.
    void SetSource(RowSource* source);
    // The source now has `count` rows; the scroll position stays.
    void SetRowCount(int count);
    // Rows first..last show new texts.
    void RedrawRows(int first, int last);
    void ClearSelection();

    // A list without LVS_OWNERDATA: adds `count` rows at the end, their texts
    // asked of the source, their check boxes checked or not.
    void AppendRows(int count, bool checked);
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    // The item state `state` shows a checked box.
    static bool ShowsChecked(UINT state);

    void RowCountChanged(int count) override { SetRowCount(count); }
    void RowsChanged(int first, int last) override { RedrawRows(first, last); }
    void RowsRemoved(int count) override;

    // Answers the list's requests for texts (LVN_GETDISPINFO).
    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;

private:
    const RowSource* m_source = nullptr;
};
