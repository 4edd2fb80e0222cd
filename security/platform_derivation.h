// The verifier's platform side: PBKDF2-HMAC-SHA256 through CNG
// (BCryptDeriveKeyPBKDF2) and salts from the platform's generator
// (BCryptGenRandom).
#pragma once

#include "security/crypto_handles.h"
#include "security/password_verifier.h"

class PlatformPbkdf2Sha256 : public KeyDerivation {
public:
    // Opens the HMAC-SHA256 provider; when that fails every derivation fails.
    PlatformPbkdf2Sha256();
    bool Ready() const { return static_cast<bool>(m_hmacSha256); }
    bool Derive(const std::string& password, const std::uint8_t* salt, std::size_t saltSize,
                std::uint32_t iterations, std::uint8_t* out, std::size_t outSize) override;

private:
    UniqueBCryptAlgorithm m_hmacSha256;
};

// `size` bytes from the platform's random number generator; false when it failed.
bool PlatformRandomBytes(std::uint8_t* out, std::size_t size);
