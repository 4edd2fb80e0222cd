// Command routines of the main window. The backup and password commands arrive
// with the backup and password work; until then they do nothing.
#include "app/main_dialog.h"

#include "resources/resource_ids.h"

void MainDialog::OnBackup() {}
void MainDialog::OnRestore() {}
void MainDialog::OnChangePassword() {}
void MainDialog::OnLinkClicked() {}

// The About box, from Help, About and from the system menu alike.
void MainDialog::OnAbout() {
    Dialog about(IDD_ABOUT);
    about.DoModal();
}
