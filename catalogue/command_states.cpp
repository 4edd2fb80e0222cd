/*
 * Works out which item commands are available from the selected row and the list's sizes,
 * returning fresh value structs on every call.
 */
#include "catalogue/command_states.h"

SelectionCommandStates SelectionStates(int row, int itemCount, bool selectedShown, int rowCount) {
    SelectionCommandStates states;
    if (row >= 0 && row < itemCount) {
        states.offerHide = selectedShown;
        states.offerShow = !selectedShown;
        states.canHide = selectedShown ? 1 : 0;
        states.canShow = selectedShown ? 0 : 1;
        states.offerRemove = true;
        states.canRemoveItem = 1;
    }
    // Backup follows rowCount, not the selection: with row -1 and rowCount 3, only Backup is
    // offered.
    states.offerBackup = rowCount > 0;
    states.canBackup = rowCount > 0 ? 1 : 0;
    return states;
}

ListCommandStates ListStates(int itemCount) {
    ListCommandStates states;
    if (itemCount > 0) {
        states.canHideAll = states.canShowAll = states.canRemoveAll = 1;
        states.disableRemoveAndBackup = false;
    }
    return states;
}
