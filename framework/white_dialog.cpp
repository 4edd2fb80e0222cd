#include "framework/white_dialog.h"

BOOL WhiteDialog::OnInitDialog() {
    BOOL result = Dialog::OnInitDialog();
    CreateBackBrush();
    return result;
}

void WhiteDialog::CreateBackBrush() { m_backBrush.reset(CreateSolidBrush(RGB(255, 255, 255))); }

// A null brush (none could be made) leaves the default colours.
HBRUSH WhiteDialog::OnCtlColor(HDC, HWND, UINT) { return m_backBrush.get(); }

void WhiteDialog::OnClose() {
    m_backBrush.reset();
    Dialog::OnClose();
}
