#include "security/stored_password.h"

#include "framework/program_key.h"
#include "framework/code_page.h"

#include <cstring>

namespace {
const char kValueName[] = "VNO";
} // namespace

bool ReadStoredPassword(PasswordCipher* cipher, std::string& password) {
    UniqueRegistryKey key = OpenProgramKey(KEY_QUERY_VALUE);
    if (!key || !cipher) return false;
    BYTE buffer[kMaxStoredPasswordBytes + 1] = {};
    DWORD size = kMaxStoredPasswordBytes;
    DWORD type = REG_NONE;
    if (RegQueryValueExA(key.get(), kValueName, nullptr, &type, buffer, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return false;
    buffer[size] = 0;
    if (cipher->Decrypt(buffer, static_cast<int>(size)) == -1) return false;
    password = TextFromAnsiVersion(reinterpret_cast<const char*>(buffer));
    return true;
}

bool StoredPasswordMissing() {
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, KEY_QUERY_VALUE, &key);
    if (opened != ERROR_SUCCESS) return opened == ERROR_FILE_NOT_FOUND;
    UniqueRegistryKey owned(key);
    return RegQueryValueExA(key, kValueName, nullptr, nullptr, nullptr, nullptr) ==
           ERROR_FILE_NOT_FOUND;
}

bool WriteStoredPassword(HKEY key, PasswordCipher* cipher, char* buffer) {
    if (!cipher) return false;
    int length = cipher->Encrypt(buffer, kPasswordBufferSize);
    if (length == -1) return false;
    return RegSetValueExA(key, kValueName, 0, REG_BINARY, reinterpret_cast<const BYTE*>(buffer),
                          static_cast<DWORD>(length)) == ERROR_SUCCESS;
}

bool CreateStoredPassword(PasswordCipher* cipher, char* buffer) {
    UniqueRegistryKey key = OpenProgramKey(KEY_SET_VALUE);
    if (!key) key = CreateProgramKey();
    return key && WriteStoredPassword(key.get(), cipher, buffer);
}

ReplaceOutcome ReplaceStoredPassword(PasswordCipher* cipher, const std::string& newPassword) {
    UniqueRegistryKey key = OpenProgramKey(KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key) return ReplaceOutcome::KeyNotOpened;
    char buffer[kPasswordBufferSize] = {};
    // A text that would not leave room for its ciphertext is refused by Encrypt.
    std::strncpy(buffer, newPassword.c_str(), sizeof(buffer) - 1);
    if (newPassword.size() >= sizeof(buffer)) return ReplaceOutcome::NotWritten;
    return WriteStoredPassword(key.get(), cipher, buffer) ? ReplaceOutcome::Replaced
                                                          : ReplaceOutcome::NotWritten;
}
