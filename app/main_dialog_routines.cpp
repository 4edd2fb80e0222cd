// Command routines of the main window. The backup commands arrive with the
// backup work; until then they do nothing.
#include "app/main_dialog.h"

#include "app/about_dialog.h"
#include "resources/resource_ids.h"
#include "security/change_password_dialog.h"

void MainDialog::OnBackup() {}
void MainDialog::OnRestore() {}
void MainDialog::OnLinkClicked() { m_link.OnClick(Handle(), m_shell); }

// The About box, from Help, About and from the system menu alike.
void MainDialog::OnAbout() {
    AboutDialog about(m_shell);
    about.DoModal();
}

void MainDialog::OnChangePassword() {
    ChangePasswordDialog dialog;
    dialog.SetCipher(m_pCipher.get());
    dialog.DoModal();
}
