// Security, Change Password: checks the current password and the new one twice,
// then replaces the stored password. Its three fields are masked as the gate's.
#pragma once

#include "framework/white_dialog.h"

class ChangePasswordDialog : public WhiteDialog {
public:
    explicit ChangePasswordDialog(HWND parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WORD code, WORD id, HWND control) override;
    // Enter: the change, as the Save button runs it.
    void OnOK() override;

private:
    void Save();
};
