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
