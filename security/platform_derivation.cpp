/*
 * Derives PBKDF2-HMAC-SHA256 through CNG and draws random bytes from CNG's generator. The
 * derivation opens its HMAC-SHA256 provider once at construction and reuses it for every Derive;
 * the random bytes open a generator provider on each call.
 */
#include "security/platform_derivation.h"

namespace {
// NTSTATUS values from 0 up are successes, negative ones failures.
bool Succeeded(NTSTATUS status) { return status >= 0; }

// An empty handle when the provider does not open, which the callers test before use.
UniqueBCryptAlgorithm OpenAlgorithm(LPCWSTR name, ULONG flags) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (!Succeeded(BCryptOpenAlgorithmProvider(&handle, name, nullptr, flags))) return {};
    return UniqueBCryptAlgorithm(handle);
}
} // namespace

// The HMAC flag opens SHA-256 as a keyed MAC, the form BCryptDeriveKeyPBKDF2 takes as its
// function.
PlatformPbkdf2Sha256::PlatformPbkdf2Sha256()
    : m_hmacSha256(OpenAlgorithm(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG)) {}

bool PlatformPbkdf2Sha256::Derive(const std::string& password, const std::uint8_t* salt,
                                  std::size_t saltSize, std::uint32_t iterations, std::uint8_t* out,
                                  std::size_t outSize) {
    if (!m_hmacSha256 || iterations == 0 || !out || outSize == 0) return false;
    // The API takes writable pointers to what it only reads.
    auto* passwordBytes = reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
    auto* saltBytes = const_cast<PUCHAR>(salt);
    // An empty password or salt is passed as a null pointer with length 0 rather than a pointer to
    // no bytes.
    return Succeeded(BCryptDeriveKeyPBKDF2(
        m_hmacSha256.get(), password.empty() ? nullptr : passwordBytes,
        static_cast<ULONG>(password.size()), saltSize == 0 ? nullptr : saltBytes,
        static_cast<ULONG>(saltSize), iterations, out, static_cast<ULONG>(outSize), 0));
}

bool PlatformRandomBytes(std::uint8_t* out, std::size_t size) {
    UniqueBCryptAlgorithm generator = OpenAlgorithm(BCRYPT_RNG_ALGORITHM, 0);
    return generator &&
           Succeeded(BCryptGenRandom(generator.get(), out, static_cast<ULONG>(size), 0));
}
