// The program's own message box: one line of text looked up by code (or a
// custom text for MsgCustomText), a picture and OK, under the program's title.
#pragma once

#include "framework/message_texts.h"
#include "framework/white_dialog.h"

#include <cstdint>
#include <string>

class MessageDialog : public WhiteDialog {
public:
    explicit MessageDialog(HWND parent = nullptr);
    void SetCode(int code) { m_code = code; }
    void SetCustomText(const std::string& text) { m_customText = text; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WORD code, WORD id, HWND control) override;

private:
    // Widens the dialog for a text longer than its label, up to most of the
    // screen; a text still too long loses characters from its middle, so that a
    // path keeps its file name.
    void FitText();

    int m_code = 0;
    std::string m_customText;
};

// How the program tells the user something, each modal until answered: one of
// its fixed texts by code, or a text of its own, in the message dialog; or a
// question to answer Yes or No, under "Confirm". Confirm is true for Yes.
void ShowMessage(int code);
void ShowMessage(const std::string& text);
// A fixed text, or one of the program's own, followed by the system's reason for
// the failure it tells of (a Windows error code, as in "Failed to modify
// registry: Access denied."); a reason of 0 adds nothing.
void ShowMessage(int code, std::uint32_t reason);
void ShowMessage(const std::string& text, std::uint32_t reason);
bool Confirm(HWND owner, const char* question);
