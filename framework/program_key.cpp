/*
 * Opens, creates and deletes the program's key under HKEY_CURRENT_USER, all three naming it by the
 * same path constant.
 */
#include "framework/program_key.h"

const char kProgramKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\VNO";

UniqueRegistryKey OpenProgramKey(REGSAM access) {
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, access, &key);
    if (result != ERROR_SUCCESS) {
        // RegOpenKeyExA returns its status instead of setting the thread's last error, so it is
        // copied there for callers that read GetLastError.
        SetLastError(static_cast<DWORD>(result));
        return UniqueRegistryKey();
    }
    return UniqueRegistryKey(key);
}

UniqueRegistryKey CreateProgramKey() {
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, kProgramKeyPath, &key) != ERROR_SUCCESS)
        return UniqueRegistryKey();
    return UniqueRegistryKey(key);
}

bool DeleteProgramKey() {
    const LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKeyPath);
    // An absent key counts as deleted, so a second delete still reports success.
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}
