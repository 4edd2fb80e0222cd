#include "security/password_fields.h"

#include <vector>

std::string FieldText(HWND dialog, int id) {
    HWND field = GetDlgItem(dialog, id);
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(field)) + 1);
    GetWindowTextA(field, text.data(), static_cast<int>(text.size()));
    return text.data();
}
