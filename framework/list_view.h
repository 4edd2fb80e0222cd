// A report-style list view control bound to an object.
#pragma once

#include "framework/control.h"

#include <string>

class ListView : public Control {
public:
    void SetExtendedStyle(DWORD style);
    // Inserts a left-aligned column; `width` may be LVSCW_AUTOSIZE_USEHEADER.
    void InsertColumn(int index, const char* heading, int width);
    int GetItemCount() const;
    // The next row after `after` (-1: from the start) with `flags`, or -1.
    int GetNextItem(int after, UINT flags) const;
    LPARAM GetItemData(int row) const;
    std::string GetItemText(int row, int column) const;
    // Inserts a row with the text of column 0 and the row's item data.
    void InsertItem(int row, const std::string& text, LPARAM data);
    void SetItemText(int row, int column, const std::string& text);
    void DeleteItem(int row);
    void DeleteAllItems();

    // Stops the list repainting for many row changes at once, and repaints it
    // once when the scope ends.
    class BatchUpdate {
    public:
        explicit BatchUpdate(ListView& list);
        BatchUpdate(const BatchUpdate&) = delete;
        BatchUpdate& operator=(const BatchUpdate&) = delete;
        ~BatchUpdate();

    private:
        HWND m_list;
    };
};
