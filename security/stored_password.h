// The password value "VNO" (REG_BINARY, the bare ciphertext) in the program's
// registry key. A null cipher makes every operation fail.
#pragma once

#include "security/password_cipher.h"

#include <string>

// The stored password; false (and `password` unchanged) when the key or value is
// missing, the value is not binary, is longer than 1024 bytes or does not decrypt.
bool ReadStoredPassword(PasswordCipher* cipher, std::string& password);

// True only when no password has been set: the key or the value is missing. A
// value that is there but cannot be read is not missing.
bool StoredPasswordMissing();

// Stores the zero-terminated text in `buffer` (at least 256 bytes, overwritten by
// the ciphertext), creating the key when needed.
bool CreateStoredPassword(PasswordCipher* cipher, char* buffer);

enum class ReplaceOutcome { Replaced, KeyNotOpened, NotWritten };
// Writes the new password over the old value in one call: when anything fails,
// the old password stays valid.
ReplaceOutcome ReplaceStoredPassword(PasswordCipher* cipher, const std::string& newPassword);

// Encrypts `buffer` (256 bytes) in place and writes it as the value "VNO".
bool WriteStoredPassword(HKEY key, PasswordCipher* cipher, char* buffer);

constexpr int kPasswordBufferSize = 256;
constexpr DWORD kMaxStoredPasswordBytes = 1024;
