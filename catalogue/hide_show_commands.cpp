// Hide and show the selected item or all items, with their failure messages.
#include "app/main_dialog.h"
#include "app/message_dialog.h"

void MainDialog::ShowSelectedItem() {
    const int row = GetSelectedRow();
    // A row without a record, such as -1 when nothing is selected, does nothing and shows no
    // message.
    if (!m_catalogue.RecordAt(row)) return;
    if (!m_catalogue.ShowItem(row)) {
        ShowMessage(MsgShowFolderFailed);
        return;
    }
    // The commands are refreshed only after a successful change; on failure the function returns
    // before this.
    UpdateSelectionCommands(row);
}

void MainDialog::HideSelectedItem() {
    const int row = GetSelectedRow();
    if (!m_catalogue.RecordAt(row)) return;
    if (!m_catalogue.HideItem(row)) {
        ShowMessage(MsgHideFolderFailed);
        return;
    }
    UpdateSelectionCommands(row);
}

void MainDialog::ShowAllItems() {
    const bool allShown = m_catalogue.ShowAll();
    // The commands are refreshed before any message, so they show whatever state was reached, even
    // when some items failed.
    UpdateSelectionCommands(GetSelectedRow());
    if (!allShown) ShowMessage(MsgShowSomeFailed);
}

void MainDialog::HideAllItems() {
    const bool allHidden = m_catalogue.HideAll();
    UpdateSelectionCommands(GetSelectedRow());
    if (!allHidden) ShowMessage(MsgHideSomeFailed);
}
