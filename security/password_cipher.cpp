#include "security/password_cipher.h"

#include <cstring>

const char kPassPhrase[] = "Kelmora_Trisvy";
const char kKeyContainer[] = "VarnKeyContainer";

PasswordCipher::PasswordCipher(std::string passPhrase) : m_passPhrase(std::move(passPhrase)) {
    m_status = CryptAcquireContextA(&m_provider, kKeyContainer, nullptr, PROV_RSA_FULL, 0);
    if (!m_status && GetLastError() == static_cast<DWORD>(NTE_BAD_KEYSET))
        m_status = CryptAcquireContextA(&m_provider, kKeyContainer, nullptr, PROV_RSA_FULL,
                                        CRYPT_NEWKEYSET);
    if (!m_status) return;
    m_acquired = TRUE;
    m_status = CryptCreateHash(m_provider, CALG_MD5, 0, 0, &m_hash);
    if (m_status)
        m_status = CryptHashData(m_hash, reinterpret_cast<const BYTE*>(m_passPhrase.data()),
                                 static_cast<DWORD>(m_passPhrase.size()), 0);
    if (m_status) m_status = CryptDeriveKey(m_provider, CALG_RC2, m_hash, 0, &m_key);
}

PasswordCipher::~PasswordCipher() {
    if (m_key) CryptDestroyKey(m_key);
    if (m_hash) CryptDestroyHash(m_hash);
    if (m_acquired) CryptReleaseContext(m_provider, 0);
}

int PasswordCipher::Decrypt(BYTE* buffer, int length) {
    if (!m_status || !buffer || length < 0) return -1;
    DWORD size = static_cast<DWORD>(length);
    if (!CryptDecrypt(m_key, 0, TRUE, 0, buffer, &size)) return -1;
    buffer[size] = 0;
    return static_cast<int>(size);
}

int PasswordCipher::Encrypt(char* buffer, int capacity) {
    if (!m_status || !buffer || capacity <= 0) return -1;
    DWORD size = static_cast<DWORD>(strnlen(buffer, static_cast<size_t>(capacity)));
    if (!CryptEncrypt(m_key, 0, TRUE, 0, reinterpret_cast<BYTE*>(buffer), &size,
                      static_cast<DWORD>(capacity)) ||
        size >= static_cast<DWORD>(capacity))
        return -1;
    buffer[size] = 0;
    return static_cast<int>(size);
}
