/*
 * Maps message codes to fixed English texts. A code is an index into the table, in the table's
 * order.
 */
#include "framework/message_texts.h"

namespace {
// Shown exactly as written, spelling and punctuation included.
const char* const kTexts[] = {
    "Please enter your password to access the software.",
    "Incorrect password. Please enter correct password to access the software.",
    "Current password field empty. Please enter your current password.",
    "New password field empty. Please enter your new password.",
    "Confirm password field empty. Please enter confirm password",
    "Incorrect current password. Please enter correct password.",
    "Password not found.",
    "New password and confirm password do not match. Please enter again.",
    "New password and current password can not be same",
    "Failed to set new Password",
    "Your password has been successfully changed.",
    "Failed to modify registry",
    "Failed to access registry",
    "Failed to show folder",
    "Failed to hide folder",
    "Failed to hide some folder",
    "Failed to show some folder",
};
} // namespace

const char* MessageText(int code) {
    // The table has 17 texts, so codes 0 to 16 are valid. For example, code 11 gives "Failed to
    // modify registry", while a negative code or one of 17 or more gives null, which makes the
    // message dialog keep its template's text.
    if (code < 0 || code >= static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]))) return nullptr;
    return kTexts[code];
}
