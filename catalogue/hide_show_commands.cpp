// Hide and show the selected item or all items: the disk first, then, only on
// success, the record, the row and the stored state.
#include "app/main_dialog.h"
#include "app/message_dialog.h"
#include "catalogue/path_attributes.h"

void MainDialog::ShowSelectedItem() {
    const int row = GetSelectedRow();
    const ItemRecord* record = m_catalogue.RecordAt(row);
    if (!record) return;
    if (!ShowPath(record->path)) {
        ShowMessage(MsgShowFolderFailed);
        return;
    }
    m_catalogue.SetItemStates({row}, ItemShown);
    UpdateSelectionCommands(row);
}

void MainDialog::HideSelectedItem() {
    const int row = GetSelectedRow();
    const ItemRecord* record = m_catalogue.RecordAt(row);
    if (!record) return;
    if (!HidePath(record->path)) {
        ShowMessage(MsgHideFolderFailed);
        return;
    }
    m_catalogue.SetItemStates({row}, ItemHidden);
    UpdateSelectionCommands(row);
}

void MainDialog::ShowAllItems() {
    std::vector<int> shown;
    bool allShown = true;
    for (int row = 0; row < m_catalogue.ItemCount(); ++row) {
        const ItemRecord* record = m_catalogue.RecordAt(row);
        if (record->state == ItemShown) continue;
        if (ShowPath(record->path))
            shown.push_back(row);
        else
            allShown = false;
    }
    m_catalogue.SetItemStates(shown, ItemShown);
    UpdateSelectionCommands(GetSelectedRow());
    if (!allShown) ShowMessage(MsgShowSomeFailed);
}

void MainDialog::HideAllItems() {
    std::vector<int> hidden;
    bool allHidden = true;
    for (int row = 0; row < m_catalogue.ItemCount(); ++row) {
        const ItemRecord* record = m_catalogue.RecordAt(row);
        if (record->state == ItemHidden) continue;
        // The shell hears of the item only when it really went.
        if (SetHiddenAttributes(record->path)) {
            NotifyItemGone(record->path);
            hidden.push_back(row);
        } else {
            allHidden = false;
        }
    }
    m_catalogue.SetItemStates(hidden, ItemHidden);
    UpdateSelectionCommands(GetSelectedRow());
    if (!allHidden) ShowMessage(MsgHideSomeFailed);
}
