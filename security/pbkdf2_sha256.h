// A portable PBKDF2-HMAC-SHA256 (RFC 8018, with SHA-256 of FIPS 180-4). The
// program derives through the platform (BCryptDeriveKeyPBKDF2); this derivation
// gives the same bytes, so that the verifier's layout and comparison are tested
// natively under the sanitizers, and the tests under Wine hold a value the
// program wrote to what the README says it is.
#pragma once

#include "security/password_verifier.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

std::array<std::uint8_t, 32> Sha256(const std::uint8_t* data, std::size_t size);

class PortablePbkdf2Sha256 : public KeyDerivation {
public:
    // Fails only for a count of 0 or an empty output.
    bool Derive(const std::string& password, const std::uint8_t* salt, std::size_t saltSize,
                std::uint32_t iterations, std::uint8_t* out, std::size_t outSize) override;
};
