/*
 * Gives the fixed texts by code and builds the custom texts that name items. The array's order
 * must match MessageCode from 0 to 16, since a code is used directly as its index.
 */
#include "app/message_texts.h"

#include "catalogue/stored_catalogue.h"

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
    // Codes outside the array, 17 included, give null.
    if (code < 0 || code >= static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]))) return nullptr;
    return kTexts[code];
}

namespace {
// Names only the first path and counts the rest; an empty list gives the lead alone. Example:
// three paths a, b, c after "Can not access " give "Can not access a and 2 more".
std::string FirstAndCount(const std::string& lead, const std::vector<std::string>& paths) {
    if (paths.empty()) return lead;
    std::string text = lead + paths.front();
    if (paths.size() > 1) text += " and " + std::to_string(paths.size() - 1) + " more";
    return text;
}
} // namespace

std::string CannotAccessText(const std::string& path) { return "Can not access " + path; }

std::string CannotAccessText(const std::vector<std::string>& paths) {
    return FirstAndCount("Can not access ", paths);
}

std::string GuardedPlaceText(const std::vector<std::string>& paths) {
    return FirstAndCount("Windows or this program needs this to stay visible: ", paths);
}

std::string UnusableNameText(const std::string& path) {
    return "Can not use " + path + ": its name has letters this system's code page can not carry";
}

// Example: a count of 1 gives "...: 1 item was not added"; any other count uses the plural.
std::string CatalogueFullText(int count) {
    return "The list holds at most " + std::to_string(kMaxRecordCount) + " items: " + std::to_string(count) +
           (count == 1 ? " item was" : " items were") + " not added";
}
