/*
 * Wires the About box's one link label into the dialog's messages: initialisation gives the label
 * its font and cursor for the window's DPI, and colour, cursor and click requests are passed on to
 * the label.
 */
#include "app/about_dialog.h"

#include "framework/display_dpi.h"
#include "resources/resource_ids.h"

AboutDialog::AboutDialog(ShellServices& shell)
    : WhiteDialog(IDD_ABOUT), m_shell(shell), m_link(IDC_ABOUT_LINK) {}

BOOL AboutDialog::OnInitDialog() {
    BOOL result = WhiteDialog::OnInitDialog();
    m_link.Init(Handle(), WindowDpi(Handle()));
    return result;
}

bool AboutDialog::OnCommand(WORD code, WORD id, HWND) {
    // Only a click on the label's own control is claimed; any other command returns false.
    if (code != BN_CLICKED || id != m_link.ControlId()) return false;
    m_link.OnClick(Handle(), m_shell);
    return true;
}

HBRUSH AboutDialog::OnCtlColor(HDC dc, HWND control, UINT kind) {
    m_link.OnCtlColor(Handle(), dc, control);
    return WhiteDialog::OnCtlColor(dc, control, kind);
}

bool AboutDialog::OnSetCursor(HWND window, UINT, UINT) { return m_link.OnSetCursor(window); }
