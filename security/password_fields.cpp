/*
 * Reads an edit field's text into a std::string, and turns an edit field into a masked password
 * field with a length limit.
 */
#include "security/password_fields.h"

#include <vector>

std::string FieldText(HWND dialog, int id) {
    HWND field = GetDlgItem(dialog, id);
    // The extra element leaves room for the terminating null that GetWindowTextA writes after the
    // text.
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(field)) + 1);
    GetWindowTextA(field, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void MakePasswordField(HWND dialog, int id) {
    HWND field = GetDlgItem(dialog, id);
    SetWindowLongPtrA(field, GWL_STYLE, GetWindowLongPtrA(field, GWL_STYLE) | ES_PASSWORD);
    SendMessageA(field, EM_SETPASSWORDCHAR, '*', 0);
    SendMessageA(field, EM_LIMITTEXT, kPasswordFieldLimit, 0);
}
