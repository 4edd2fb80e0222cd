#include "security/stored_password.h"

#include "framework/code_page.h"
#include "framework/program_key.h"
#include "security/password_cipher.h"
#include "security/password_verifier.h"
#include "security/platform_derivation.h"

#include <cstring>
#include <vector>

const char kVerifierValueName[] = "VNPV";
const char kOldPasswordValueName[] = "VNO";
const char kFailedAttemptsValueName[] = "VNPF";

namespace {
// The most bytes an old-format value may have.
constexpr DWORD kMaxStoredPasswordBytes = 1024;
// A count beyond this is taken as this: the wait is the longest long before.
constexpr DWORD kMostCountedAttempts = 1000000;

// A value of the key: absent, there with its type and bytes, or there but not
// readable (too large, or the query failed).
struct StoredValue {
    enum State { Absent, Present, Unreadable } state = Absent;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

StoredValue ReadValue(HKEY key, const char* name, DWORD largest) {
    StoredValue value;
    value.bytes.resize(largest + 1);
    DWORD size = static_cast<DWORD>(value.bytes.size());
    const LONG result =
        RegQueryValueExA(key, name, nullptr, &value.type, value.bytes.data(), &size);
    if (result == ERROR_FILE_NOT_FOUND) return StoredValue{};
    if (result != ERROR_SUCCESS || size > largest) {
        value.state = StoredValue::Unreadable;
        value.bytes.clear();
        return value;
    }
    value.state = StoredValue::Present;
    value.bytes.resize(size);
    return value;
}

// The old format's text, or false when it does not decrypt.
bool DecryptOldValue(const StoredValue& value, std::string& password) {
    if (value.type != REG_BINARY) return false;
    PasswordCipher cipher(kPassPhrase);
    std::vector<BYTE> buffer(value.bytes);
    buffer.push_back(0);
    if (cipher.Decrypt(buffer.data(), static_cast<int>(value.bytes.size())) == -1) return false;
    password = TextFromAnsiVersion(reinterpret_cast<const char*>(buffer.data()));
    return true;
}

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           ConstantTimeEqual(reinterpret_cast<const std::uint8_t*>(a.data()),
                             reinterpret_cast<const std::uint8_t*>(b.data()), a.size());
}

// A derivation with the program's count whose result is thrown away: a wrong
// text against an old-format password costs what it costs against a verifier.
void SpendOneDerivation(const std::string& typed) {
    PlatformPbkdf2Sha256 derivation;
    std::uint8_t salt[kVerifierSaltBytes] = {};
    std::uint8_t key[kVerifierKeyBytes];
    derivation.Derive(Utf8FromText(typed), salt, sizeof(salt), kVerifierIterations, key,
                      sizeof(key));
}

struct Match {
    PasswordMatch result = PasswordMatch::Missing;
    bool byOldValue = false; // the old value matched, the verifier (if any) not
    bool oldValueLeft = false;
};

// Any value that is there but cannot be read decides alone: nothing matches.
// Otherwise the text matches when it matches either value; both are there only
// when a start ended between writing a verifier and deleting the old value (both
// then hold the same password), or when an older version set a password again.
Match MatchIn(HKEY key, const std::string& typed) {
    Match match;
    const StoredValue verifierValue = ReadValue(key, kVerifierValueName, kVerifierValueBytes);
    const StoredValue oldValue = ReadValue(key, kOldPasswordValueName, kMaxStoredPasswordBytes);
    const bool hasVerifier = verifierValue.state == StoredValue::Present;
    const bool hasOld = oldValue.state == StoredValue::Present;
    match.oldValueLeft = oldValue.state != StoredValue::Absent;
    if (verifierValue.state == StoredValue::Unreadable ||
        oldValue.state == StoredValue::Unreadable) {
        match.result = PasswordMatch::Unreadable;
        return match;
    }
    if (!hasVerifier && !hasOld) return match;
    PasswordVerifier verifier;
    std::string stored;
    if ((hasVerifier &&
         (verifierValue.type != REG_BINARY ||
          !DecodeVerifier(verifierValue.bytes.data(), verifierValue.bytes.size(), verifier))) ||
        (hasOld && !DecryptOldValue(oldValue, stored))) {
        match.result = PasswordMatch::Unreadable;
        return match;
    }
    bool matches = false;
    if (hasVerifier) {
        PlatformPbkdf2Sha256 derivation;
        matches = VerifierMatches(derivation, verifier, Utf8FromText(typed));
    }
    if (!matches && hasOld && SameText(typed, stored)) {
        matches = true;
        match.byOldValue = true;
    }
    if (!matches && !hasVerifier) SpendOneDerivation(typed);
    match.result = matches ? PasswordMatch::Matches : PasswordMatch::Wrong;
    return match;
}

// The verifier of `password` with a fresh salt and the program's count, written
// in one call.
bool WriteVerifier(HKEY key, const std::string& password) {
    PasswordVerifier verifier;
    if (!PlatformRandomBytes(verifier.salt.data(), verifier.salt.size())) return false;
    PlatformPbkdf2Sha256 derivation;
    if (!MakeVerifier(derivation, Utf8FromText(password), verifier.salt, kVerifierIterations,
                      verifier))
        return false;
    const std::vector<std::uint8_t> value = EncodeVerifier(verifier);
    return RegSetValueExA(key, kVerifierValueName, 0, REG_BINARY, value.data(),
                          static_cast<DWORD>(value.size())) == ERROR_SUCCESS;
}

void WriteFailedAttempts(HKEY key, DWORD count) {
    RegSetValueExA(key, kFailedAttemptsValueName, 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&count), sizeof(count));
}

DWORD ReadFailedAttempts(HKEY key) {
    const StoredValue value = ReadValue(key, kFailedAttemptsValueName, sizeof(DWORD));
    if (value.state != StoredValue::Present || value.type != REG_DWORD ||
        value.bytes.size() != sizeof(DWORD))
        return 0;
    DWORD count = 0;
    std::memcpy(&count, value.bytes.data(), sizeof(count));
    return count < kMostCountedAttempts ? count : kMostCountedAttempts;
}
} // namespace

bool StoredPasswordMissing() {
    HKEY opened = nullptr;
    const LONG result =
        RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, KEY_QUERY_VALUE, &opened);
    if (result != ERROR_SUCCESS) return result == ERROR_FILE_NOT_FOUND;
    UniqueRegistryKey key(opened);
    for (const char* name : {kVerifierValueName, kOldPasswordValueName})
        if (RegQueryValueExA(key.get(), name, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_FILE_NOT_FOUND)
            return false;
    return true;
}

PasswordMatch MatchStoredPassword(const std::string& typed) {
    HKEY opened = nullptr;
    const LONG result =
        RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, KEY_QUERY_VALUE, &opened);
    if (result != ERROR_SUCCESS)
        return result == ERROR_FILE_NOT_FOUND ? PasswordMatch::Missing : PasswordMatch::Unreadable;
    UniqueRegistryKey key(opened);
    return MatchIn(key.get(), typed).result;
}

bool OpenWithStoredPassword(const std::string& typed) {
    UniqueRegistryKey key = OpenProgramKey(KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key) {
        // A key this user may read but not write still opens for its password.
        return MatchStoredPassword(typed) == PasswordMatch::Matches;
    }
    // A wrong attempt is counted once the answer is known and before anyone sees
    // it, so a kill during the derivation gains nothing. The right password writes
    // nothing unless a count is left to clear: the key keeps its last-write time,
    // by which the next start knows that the safety copy still stands for the key.
    const Match match = MatchIn(key.get(), typed);
    if (match.result != PasswordMatch::Matches) {
        const DWORD failures = ReadFailedAttempts(key.get());
        WriteFailedAttempts(key.get(), failures < kMostCountedAttempts ? failures + 1 : failures);
        return false;
    }
    if (RegQueryValueExA(key.get(), kFailedAttemptsValueName, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_FILE_NOT_FOUND)
        RegDeleteValueA(key.get(), kFailedAttemptsValueName);
    if (match.byOldValue) {
        // The old value goes only once the verifier is on disk; when it cannot be
        // written the old value stays, and opens again next time.
        if (!WriteVerifier(key.get(), typed) || RegFlushKey(key.get()) != ERROR_SUCCESS)
            return true;
    }
    if (match.oldValueLeft) RegDeleteValueA(key.get(), kOldPasswordValueName);
    return true;
}

bool CreateStoredPassword(const std::string& password) {
    UniqueRegistryKey key = OpenProgramKey(KEY_SET_VALUE);
    if (!key) key = CreateProgramKey();
    if (!key || !WriteVerifier(key.get(), password)) return false;
    RegDeleteValueA(key.get(), kOldPasswordValueName);
    RegDeleteValueA(key.get(), kFailedAttemptsValueName);
    return true;
}

ReplaceOutcome ReplaceStoredPassword(const std::string& newPassword) {
    UniqueRegistryKey key = OpenProgramKey(KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key) return ReplaceOutcome::KeyNotOpened;
    if (!WriteVerifier(key.get(), newPassword)) return ReplaceOutcome::NotWritten;
    if (RegQueryValueExA(key.get(), kOldPasswordValueName, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_FILE_NOT_FOUND) {
        // As at the first opening: the verifier on disk before the old value goes.
        if (RegFlushKey(key.get()) == ERROR_SUCCESS)
            RegDeleteValueA(key.get(), kOldPasswordValueName);
    }
    return ReplaceOutcome::Replaced;
}

int FailedAttempts() {
    UniqueRegistryKey key = OpenProgramKey(KEY_QUERY_VALUE);
    return key ? static_cast<int>(ReadFailedAttempts(key.get())) : 0;
}

void ForgetStoredPassword() {
    UniqueRegistryKey key = OpenProgramKey(KEY_SET_VALUE);
    if (!key) return;
    for (const char* name : {kVerifierValueName, kOldPasswordValueName, kFailedAttemptsValueName})
        RegDeleteValueA(key.get(), name);
}
