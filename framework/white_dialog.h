// A dialog drawn on white: it creates a solid white brush when it initialises,
// answers every colour request with it and deletes it when it closes.
#pragma once

#include "framework/dialog.h"
#include "framework/unique_handle.h"

class WhiteDialog : public Dialog {
public:
    using Dialog::Dialog;

protected:
    // Binds the controls, then creates the brush.
    BOOL OnInitDialog() override;
    // For dialogs that create the brush later in their initialisation.
    void CreateBackBrush();
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) override;
    void OnClose() override;

private:
    UniqueBrush m_backBrush;
};
