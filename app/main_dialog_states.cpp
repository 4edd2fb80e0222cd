// The refresh of the command states: which of each button pair is visible and
// the seven flags that the menu reads when a drop-down opens.
#include "app/main_dialog.h"

#include "catalogue/command_states.h"

#include <commctrl.h>

// Every selected item is walked and the last one kept, so with several rows selected the last one
// counts; a row the catalogue has no record for gives -1. Example: rows 2 and 5 selected with 4
// items catalogued keeps 5, and since 5 is not below 4 the answer is -1.
int MainDialog::GetSelectedRow() const {
    int row = -1;
    for (int next = m_list.GetNextItem(-1, LVNI_SELECTED); next != -1;
         next = m_list.GetNextItem(next, LVNI_SELECTED))
        row = next;
    return row < m_catalogue.ItemCount() ? row : -1;
}

// Exactly one button of the pair is shown: the active one, enabled, when the command is offered,
// otherwise the twin, disabled; the tooltip always goes on the one left visible.
void MainDialog::OfferCommand(SkinButton& active, SkinButton& twin, const char* word, bool offer) {
    SkinButton& visible = offer ? active : twin;
    ShowWindow((offer ? twin : active).Handle(), SW_HIDE);
    ShowWindow(visible.Handle(), SW_SHOW);
    visible.SetToolTipText(word, TRUE);
    EnableWindow(visible.Handle(), offer);
}

void MainDialog::UpdateSelectionCommands(int row) {
    const ItemRecord* record = m_catalogue.RecordAt(row);
    // With no record (no row selected) the item counts as hidden, so the hide-side states are
    // never offered for it.
    SelectionCommandStates states = SelectionStates(
        row, m_catalogue.ItemCount(), record && record->state != ItemHidden, m_list.GetItemCount());
    OfferCommand(m_btnShow, m_btnShowOff, "Show", states.offerShow);
    OfferCommand(m_btnHide, m_btnHideOff, "Hide", states.offerHide);
    OfferCommand(m_btnRemove, m_btnRemoveOff, "Remove", states.offerRemove);
    OfferCommand(m_btnBackup, m_btnBackupOff, "Backup", states.offerBackup);
    // These flags are what QueryCommandEnabled reads through kUpdates when a menu opens.
    m_canHide = states.canHide;
    m_canShow = states.canShow;
    m_canRemoveItem = states.canRemoveItem;
    m_canBackup = states.canBackup;
}

void MainDialog::UpdateListCommands() {
    ListCommandStates states = ListStates(m_catalogue.ItemCount());
    if (states.disableRemoveAndBackup) {
        EnableWindow(m_btnRemove.Handle(), FALSE);
        EnableWindow(m_btnBackup.Handle(), FALSE);
    }
    m_canHideAll = states.canHideAll;
    m_canShowAll = states.canShowAll;
    m_canRemoveAll = states.canRemoveAll;
    // The per-item buttons and flags are reset to the no-selection state, so they follow the new
    // count.
    UpdateSelectionCommands(-1);
}
