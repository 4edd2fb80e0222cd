#include "framework/message_dialog.h"

#include "framework/message_font.h"
#include "resources/resource_ids.h"

MessageDialog::MessageDialog(HWND parent) : WhiteDialog(IDD_MESSAGE, parent) {}

BOOL MessageDialog::OnInitDialog() {
    WhiteDialog::OnInitDialog();
    UseMessageFont(GetDlgItem(Handle(), IDC_MESSAGE_TEXT)); // texts may name items in any script
    // Any other code keeps the template's text.
    if (m_code == MsgCustomText)
        SetDlgItemTextA(Handle(), IDC_MESSAGE_TEXT, m_customText.c_str());
    else if (const char* text = MessageText(m_code))
        SetDlgItemTextA(Handle(), IDC_MESSAGE_TEXT, text);
    return TRUE;
}

bool MessageDialog::OnCommand(WORD code, WORD id, HWND) {
    if (code != BN_CLICKED || id != IDC_DIALOG_OK) return false;
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
    return true;
}

void ShowMessage(int code, const std::string& customText) {
    MessageDialog dialog;
    dialog.SetCode(code);
    dialog.SetCustomText(customText);
    dialog.DoModal();
}
