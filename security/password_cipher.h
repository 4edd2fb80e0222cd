// Encrypts and decrypts the password with a key derived from a fixed pass
// phrase: an MD5 hash of the phrase, an RC2 key with the provider's defaults, on
// the named key container of the current user.
#pragma once

#include <windows.h>

#include <wincrypt.h>

#include <string>

class PasswordCipher {
public:
    // Sets the key up; failures are kept, and then Encrypt and Decrypt fail.
    explicit PasswordCipher(std::string passPhrase);
    PasswordCipher(const PasswordCipher&) = delete;
    PasswordCipher& operator=(const PasswordCipher&) = delete;
    virtual ~PasswordCipher();

    // True when the key is ready.
    bool Ready() const { return m_status != FALSE; }

    // Decrypts `length` bytes in place, writes a zero behind the plaintext (the
    // buffer needs one byte more than `length`) and returns the plaintext length,
    // or -1.
    int Decrypt(BYTE* buffer, int length);
    // Encrypts the zero-terminated text in place (the last block completed),
    // writes a zero behind the ciphertext and returns its length, or -1 when it
    // fails or the ciphertext and its zero would not fit in `capacity` bytes.
    int Encrypt(char* buffer, int capacity);

private:
    BOOL m_acquired = FALSE;
    std::string m_passPhrase;
    BOOL m_status = FALSE;
    HCRYPTKEY m_key = 0;
    HCRYPTPROV m_provider = 0;
    HCRYPTHASH m_hash = 0;
};

// The program's pass phrase.
extern const char kPassPhrase[];
// The key container that the cipher opens (and creates when missing).
extern const char kKeyContainer[];
