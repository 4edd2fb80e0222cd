// Command routines of the main window. The backup commands and the link arrive
// with the backup and skin work; until then they do nothing.
#include "app/main_dialog.h"

#include "resources/resource_ids.h"
#include "security/change_password_dialog.h"

void MainDialog::OnBackup() {}
void MainDialog::OnRestore() {}
void MainDialog::OnLinkClicked() {}

// The About box, from Help, About and from the system menu alike.
void MainDialog::OnAbout() {
    Dialog about(IDD_ABOUT);
    about.DoModal();
}

void MainDialog::OnChangePassword() {
    ChangePasswordDialog dialog;
    dialog.SetCipher(m_pCipher.get());
    dialog.DoModal();
}
