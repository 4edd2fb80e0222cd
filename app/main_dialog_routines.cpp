// Command routines of the main window. The item, backup and password commands
// arrive with the catalogue, backup and password work; until then they do nothing.
#include "app/main_dialog.h"

#include "resources/resource_ids.h"

void MainDialog::OnAddFolder() {}
void MainDialog::OnAddFile() {}
void MainDialog::ShowSelectedItem() {}
void MainDialog::HideSelectedItem() {}
void MainDialog::ShowAllItems() {}
void MainDialog::HideAllItems() {}
void MainDialog::RemoveSelectedItem() {}
void MainDialog::RemoveAllItems() {}
void MainDialog::OnBackup() {}
void MainDialog::OnRestore() {}
void MainDialog::OnChangePassword() {}
void MainDialog::OnLinkClicked() {}

// The About box, from Help, About and from the system menu alike.
void MainDialog::OnAbout() {
    Dialog about(IDD_ABOUT);
    about.DoModal();
}
