// The About box: the program's name and version, and the product web page.
#pragma once

#include "app/link_label.h"
#include "app/shell_services.h"
#include "framework/white_dialog.h"

class AboutDialog : public WhiteDialog {
public:
    explicit AboutDialog(ShellServices& shell);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WORD code, WORD id, HWND control) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) override;
    bool OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage) override;

private:
    ShellServices& m_shell;
    LinkLabel m_link;
};
