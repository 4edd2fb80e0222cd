/*
 * Builds an RC2 key for the older password format through CryptoAPI, keeping each handle as a
 * member: the provider on a named container of the current user, an MD5 hash of the pass phrase,
 * and a key derived from that hash. Decrypt and Encrypt work in place on the caller's buffers and
 * return -1 when the key was never made or the call fails.
 */
#include "security/password_cipher.h"

#include <cstring>

const char kPassPhrase[] = "Kelmora_Trisvy";
const char kKeyContainer[] = "VarnKeyContainer";

namespace {
UniqueCryptProvider AcquireProvider() {
    HCRYPTPROV provider = 0;
    if (CryptAcquireContextA(&provider, kKeyContainer, nullptr, PROV_RSA_FULL, 0))
        return UniqueCryptProvider(provider);
    // Only a missing container leads to creating one; any other failure leaves the provider empty.
    if (GetLastError() == static_cast<DWORD>(NTE_BAD_KEYSET) &&
        CryptAcquireContextA(&provider, kKeyContainer, nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET))
        return UniqueCryptProvider(provider);
    return {};
}
} // namespace

PasswordCipher::PasswordCipher(const std::string& passPhrase) : m_provider(AcquireProvider()) {
    // Each failed step returns early and leaves the key empty, so Ready is false.
    if (!m_provider) return;
    HCRYPTHASH hash = 0;
    if (!CryptCreateHash(m_provider.get(), CALG_MD5, 0, 0, &hash)) return;
    m_hash.reset(hash);
    if (!CryptHashData(m_hash.get(), reinterpret_cast<const BYTE*>(passPhrase.data()),
                       static_cast<DWORD>(passPhrase.size()), 0))
        return;
    HCRYPTKEY key = 0;
    if (CryptDeriveKey(m_provider.get(), CALG_RC2, m_hash.get(), 0, &key)) m_key.reset(key);
}

int PasswordCipher::Decrypt(BYTE* buffer, int length) {
    if (!m_key || !buffer || length < 0) return -1;
    DWORD size = static_cast<DWORD>(length);
    // With the final flag set, the padding is removed and size shrinks to the plaintext length.
    if (!CryptDecrypt(m_key.get(), 0, TRUE, 0, buffer, &size)) return -1;
    // Writes at index size, within the one extra byte the caller must provide beyond length.
    buffer[size] = 0;
    return static_cast<int>(size);
}

int PasswordCipher::Encrypt(char* buffer, int capacity) {
    if (!m_key || !buffer || capacity <= 0) return -1;
    DWORD size = static_cast<DWORD>(strnlen(buffer, static_cast<size_t>(capacity)));
    // The final flag pads to a whole 8-byte RC2 block: a 5-character text becomes 8 bytes, which
    // needs a capacity of at least 9 for the closing zero.
    if (!CryptEncrypt(m_key.get(), 0, TRUE, 0, reinterpret_cast<BYTE*>(buffer), &size,
                      static_cast<DWORD>(capacity)) ||
        size >= static_cast<DWORD>(capacity))
        return -1;
    buffer[size] = 0;
    return static_cast<int>(size);
}
