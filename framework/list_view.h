// A report-style list view control bound to an object. Its rows are virtual (the
// control has the LVS_OWNERDATA style): it holds no texts of its own and asks its
// source for each cell it draws or is asked for, so a row costs nothing to add.
#pragma once

#include "framework/control.h"

#include <string>

class RowSource {
public:
    virtual ~RowSource() = default;
    // The text of a cell of a row below the count last set; valid until the rows
    // change.
    virtual const char* CellText(int row, int column) const = 0;
};

class ListView : public Control {
public:
    void SetExtendedStyle(DWORD style);
    // Inserts a left-aligned column; `width` may be LVSCW_AUTOSIZE_USEHEADER.
    void InsertColumn(int index, const char* heading, int width);
    int GetItemCount() const;
    // The next row after `after` (-1: from the start) with `flags`, or -1.
    int GetNextItem(int after, UINT flags) const;
    std::string GetItemText(int row, int column) const;

    // Where the rows' texts come from; set before the first row count.
    void SetSource(const RowSource* source) { m_source = source; }
    // The source now has `count` rows; the scroll position stays.
    void SetRowCount(int count);
    // Rows first..last show new texts.
    void RedrawRows(int first, int last);
    void ClearSelection();

    // Answers the list's requests for texts (LVN_GETDISPINFO).
    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;

private:
    const RowSource* m_source = nullptr;
};
