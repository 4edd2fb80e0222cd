// The password in the program's registry key (framework/program_key.h), beside
// the catalogue's values:
//   "VNPV" (REG_BINARY)  its verifier (security/password_verifier.h), derived
//                        from the password's UTF-8 bytes; this version writes it;
//   "VNO"  (REG_BINARY)  the password under the old cipher (password_cipher.h),
//                        as older versions wrote it: read only, and replaced by a
//                        verifier at the first opening;
//   "VNPF" (REG_DWORD)   wrong attempts in a row at the gate.
// Only a password missing from both values means a first start; a value that is
// there but cannot be read matches no text. Otherwise a text opens when it
// matches either value that is there: both are there only when a start ended
// between writing the verifier and deleting the old value (both then hold the
// same password) or an older version set a password again.
#pragma once

#include <string>

extern const char kVerifierValueName[];
extern const char kOldPasswordValueName[];
extern const char kFailedAttemptsValueName[];

// True only when no password has been set: the key is missing, or neither
// password value is in it.
bool StoredPasswordMissing();

enum class PasswordMatch { Matches, Wrong, Unreadable, Missing };
// Compares `typed` (the program's text) with the stored password and changes
// nothing. A wrong text costs at least one derivation of a verifier: the stored
// one's, or one at the program's count when only the old format is there.
PasswordMatch MatchStoredPassword(const std::string& typed);

// The gate's check. The attempt is counted before it is checked, so that ending
// the program meanwhile does not undo it; a match clears the count and, when the
// old value matched, writes the verifier of the text (flushed) and only then
// deletes the old value, so that a kill between the two leaves both valid. An
// old value left beside a verifier that matched is deleted.
bool OpenWithStoredPassword(const std::string& typed);

// Stores the verifier of a first password, creating the key when needed; any old
// value and the count of wrong attempts go.
bool CreateStoredPassword(const std::string& password);

enum class ReplaceOutcome { Replaced, KeyNotOpened, NotWritten };
// Writes the new verifier over the stored one in one call (when anything fails
// the old password stays valid), then deletes an old-format value.
ReplaceOutcome ReplaceStoredPassword(const std::string& newPassword);

// Wrong attempts in a row at the gate, as stored; 0 when none are.
int FailedAttempts();

// Deletes both password values and the count of wrong attempts.
void ForgetStoredPassword();
