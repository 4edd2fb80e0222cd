// The cipher of older versions: the password encrypted with a key derived from a
// fixed pass phrase (an MD5 hash of the phrase, an RC2 key with the provider's
// defaults, on the named key container of the current user). This version only
// reads it, to take an old password over into a verifier; the tests also write
// values in its format.
#pragma once

#include "security/crypto_handles.h"

#include <string>

class PasswordCipher {
public:
    // Sets the key up; failures are kept, and then Encrypt and Decrypt fail.
    explicit PasswordCipher(const std::string& passPhrase);
    PasswordCipher(const PasswordCipher&) = delete;
    PasswordCipher& operator=(const PasswordCipher&) = delete;

    // True when the key is ready.
    bool Ready() const { return static_cast<bool>(m_key); }

    // Decrypts `length` bytes in place, writes a zero behind the plaintext (the
    // buffer needs one byte more than `length`) and returns the plaintext length,
    // or -1.
    int Decrypt(BYTE* buffer, int length);
    // Encrypts the zero-terminated text in place (the last block completed),
    // writes a zero behind the ciphertext and returns its length, or -1 when it
    // fails or the ciphertext and its zero would not fit in `capacity` bytes.
    int Encrypt(char* buffer, int capacity);

private:
    // Declared in the order they are made, so that each is destroyed before what
    // it was made from.
    UniqueCryptProvider m_provider;
    UniqueCryptHash m_hash;
    UniqueCryptKey m_key;
};

// The program's pass phrase.
extern const char kPassPhrase[];
// The key container that the cipher opens (and creates when missing).
extern const char kKeyContainer[];
