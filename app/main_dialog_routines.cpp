// The main window's own command routines: the link, the About box and the
// password change.
#include "app/main_dialog.h"

#include "app/about_dialog.h"
#include "security/change_password_dialog.h"

void MainDialog::OnLinkClicked() { m_link.OnClick(Handle(), m_shell); }

// The About box, from Help, About and from the system menu alike.
void MainDialog::OnAbout() {
    AboutDialog about(m_shell);
    about.DoModal();
}

void MainDialog::OnChangePassword() {
    ChangePasswordDialog dialog;
    dialog.DoModal();
}
