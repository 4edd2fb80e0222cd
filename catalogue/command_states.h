// Which item commands are available, as a function of the list and its selection.
// An offered command shows its active button; a withheld one shows the disabled
// twin in its place. The can-flags enable the matching menu entries.
#pragma once

struct SelectionCommandStates {
    bool offerShow = false;
    bool offerHide = false;
    bool offerRemove = false;
    bool offerBackup = false;
    int canHide = 0;
    int canShow = 0;
    int canRemoveItem = 0;
    int canBackup = 0;
};

struct ListCommandStates {
    int canHideAll = 0;
    int canShowAll = 0;
    int canRemoveAll = 0;
    // An empty catalogue also disables the active Remove and Backup buttons.
    bool disableRemoveAndBackup = true;
};

// `row` is the selected row or -1; a row outside 0..itemCount-1 counts as none.
// `selectedShown` is true when the row's record exists and its item is shown.
SelectionCommandStates SelectionStates(int row, int itemCount, bool selectedShown, int rowCount);

ListCommandStates ListStates(int itemCount);
