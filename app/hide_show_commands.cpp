// Hide and show the selected item or all items, with their failure messages.
#include "app/bulk_reports.h"
#include "app/main_dialog.h"
#include "framework/message_dialog.h"

// Changed refreshes the commands for the row; StoreFailed shows the store's reason; any other
// result is taken as a disk failure and shows diskFailureCode with the disk's reason.
void MainDialog::ReportChange(Catalogue::ChangeResult result, int row, int diskFailureCode) {
    if (result == Catalogue::ChangeResult::Changed)
        UpdateSelectionCommands(row);
    else if (result == Catalogue::ChangeResult::StoreFailed)
        ShowMessage(MsgRegistryModifyFailed, m_catalogue.StoreFailureReason());
    else
        ShowMessage(diskFailureCode, m_catalogue.DiskFailureReason());
}

void MainDialog::ShowSelectedItem() {
    const int row = GetSelectedRow();
    // A null record means there is nothing to change, and the command does nothing.
    if (m_catalogue.RecordAt(row))
        ReportChange(m_catalogue.ShowItem(row), row, MsgShowFolderFailed);
}

void MainDialog::HideSelectedItem() {
    const int row = GetSelectedRow();
    if (m_catalogue.RecordAt(row))
        ReportChange(m_catalogue.HideItem(row), row, MsgHideFolderFailed);
}

void MainDialog::ShowAllItems() {
    m_longWork.Run(
        Handle(), "Showing the items...",
        [&](Progress& progress) { return m_catalogue.ShowAll(progress); },
        [&](const Catalogue::BulkResult& result) {
            // The commands follow the new states before any message is shown; the whole report
            // runs only if no close was asked for during the work.
            UpdateSelectionCommands(GetSelectedRow());
            ReportBulk(m_catalogue, result, MsgShowSomeFailed);
        });
}

void MainDialog::HideAllItems() {
    m_longWork.Run(
        Handle(), "Hiding the items...",
        [&](Progress& progress) { return m_catalogue.HideAll(progress); },
        [&](const Catalogue::BulkResult& result) {
            UpdateSelectionCommands(GetSelectedRow());
            ReportBulk(m_catalogue, result, MsgHideSomeFailed);
        });
}
