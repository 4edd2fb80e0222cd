// Rows that a list shows without holding them: the source answers for each cell,
// and whoever shows the rows is told when they change.
#pragma once

class RowObserver;

class RowSource {
public:
    virtual ~RowSource() = default;
    // The text of a cell of a row below the count last told; valid until the rows
    // change.
    virtual const char* CellText(int row, int column) const = 0;
    // From now on `observer` (null: nobody) is told as the rows change.
    virtual void SetRowObserver(RowObserver* observer) = 0;
};

class RowObserver {
public:
    virtual ~RowObserver() = default;
    // The source now has `count` rows, added or removed at the end.
    virtual void RowCountChanged(int count) = 0;
    // Rows first..last show new texts.
    virtual void RowsChanged(int first, int last) = 0;
    // Rows were taken out and the later ones moved up: a selection must not pass
    // to the item that took a removed row's place. The source now has `count` rows.
    virtual void RowsRemoved(int count) = 0;
};
