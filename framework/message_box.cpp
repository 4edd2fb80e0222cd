#include "framework/message_box.h"

#include "framework/application_name.h"
#include "framework/main_window.h"

std::string ApplicationName() {
    // The zeroed buffer is one character longer than the size passed, so even a cut-short path
    // ends in a terminator.
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return ApplicationNameFromPath(path);
}

int AppMessageBox(const std::string& text, UINT type) {
    // A default icon is chosen only when the caller named none. Other button sets are left as they
    // are.
    if ((type & MB_ICONMASK) == 0) {
        switch (type & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            type |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            type |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    return MessageBoxA(MainWindowHandle(), text.c_str(), ApplicationName().c_str(), type);
}
