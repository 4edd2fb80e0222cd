// The stored password's verifier: a salted PBKDF2-HMAC-SHA256 of the password's
// UTF-8 bytes, from which the password cannot be read back. Portable: no Windows
// header, so that the value's layout and its comparison are also tested natively.
//
// The value (56 bytes, version 1):
//   "VNP" 0x01             format and version
//   iterations:u32 (LE)    the PBKDF2 iteration count
//   salt[16]               random, from the platform's generator
//   key[32]                PBKDF2-HMAC-SHA256(password, salt, iterations, 32)
// Any other length, tag or version, or a count outside the accepted range, is a
// damaged value: it matches no password.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The count the program writes.
constexpr std::uint32_t kVerifierIterations = 600000;
// The counts a stored value may carry: a verifier is checked with its own count,
// so that a later version can raise it. Below RFC 8018's recommended minimum or
// above what a start could wait for, the value is damaged.
constexpr std::uint32_t kMinVerifierIterations = 1000;
constexpr std::uint32_t kMaxVerifierIterations = 10000000;

constexpr std::size_t kVerifierSaltBytes = 16;
constexpr std::size_t kVerifierKeyBytes = 32;
constexpr std::size_t kVerifierValueBytes = 4 + 4 + kVerifierSaltBytes + kVerifierKeyBytes;

struct PasswordVerifier {
    std::uint32_t iterations = 0;
    std::array<std::uint8_t, kVerifierSaltBytes> salt{};
    std::array<std::uint8_t, kVerifierKeyBytes> key{};
};

// PBKDF2-HMAC-SHA256. The program derives through the platform; a portable
// derivation (pbkdf2_sha256.h) gives the same bytes.
class KeyDerivation {
public:
    virtual ~KeyDerivation() = default;
    // Fills `out` with `outSize` bytes derived from `password`; false when the
    // derivation failed.
    virtual bool Derive(const std::string& password, const std::uint8_t* salt, std::size_t saltSize,
                        std::uint32_t iterations, std::uint8_t* out, std::size_t outSize) = 0;
};

std::vector<std::uint8_t> EncodeVerifier(const PasswordVerifier& verifier);
// False, with `verifier` unchanged, for anything but a whole version 1 value
// whose count is within the accepted range.
bool DecodeVerifier(const std::uint8_t* data, std::size_t size, PasswordVerifier& verifier);

// The verifier of `password` (UTF-8 bytes) under `salt` with `iterations`.
bool MakeVerifier(KeyDerivation& derivation, const std::string& password,
                  const std::array<std::uint8_t, kVerifierSaltBytes>& salt,
                  std::uint32_t iterations, PasswordVerifier& verifier);
// True when `password` derives the verifier's key with its salt and count,
// compared in constant time; false when the derivation fails.
bool VerifierMatches(KeyDerivation& derivation, const PasswordVerifier& verifier,
                     const std::string& password);

// Compares `size` bytes in a time that does not depend on where they differ.
bool ConstantTimeEqual(const std::uint8_t* a, const std::uint8_t* b, std::size_t size);
