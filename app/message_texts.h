// The program's fixed message texts, by code.
#pragma once

enum MessageCode : int {
    MsgEnterPassword = 0,
    MsgIncorrectPassword = 1,
    MsgCurrentPasswordEmpty = 2,
    MsgNewPasswordEmpty = 3,
    MsgConfirmPasswordEmpty = 4,
    MsgIncorrectCurrentPassword = 5,
    MsgPasswordNotFound = 6,
    MsgPasswordMismatch = 7,
    MsgSameAsCurrent = 8,
    MsgSetPasswordFailed = 9,
    MsgPasswordChanged = 10,
    MsgRegistryModifyFailed = 11,
    MsgRegistryAccessFailed = 12,
    MsgShowFolderFailed = 13,
    MsgHideFolderFailed = 14,
    MsgHideSomeFailed = 15,
    MsgShowSomeFailed = 16,
    MsgCustomText = 17,
};

// The text of codes 0 to 16; null for any other code (17 carries its own text).
const char* MessageText(int code);

#include <string>
#include <vector>

// The custom texts (code 17) that name items.
// "Can not access <path>".
std::string CannotAccessText(const std::string& path);
// The first of `paths` and how many more: "Can not access <first>" alone, or
// followed by " and <n> more".
std::string CannotAccessText(const std::vector<std::string>& paths);
// Refusal of a drive, a system or program folder, the profile or this program.
std::string GuardedPlaceText(const std::vector<std::string>& paths);
// Refusal of a name the process code page cannot carry exactly.
std::string UnusableNameText(const std::string& path);
// Refusal of items past the most the catalogue can hold; `count` items refused.
std::string CatalogueFullText(int count);
