/*
 * Packs a verifier into its 56-byte value and unpacks it, builds one from a password through any
 * KeyDerivation, and checks a password by deriving again with the verifier's own salt and count.
 * EncodeVerifier and DecodeVerifier mirror each other byte for byte, so a value written by one is
 * read back by the other. The check compares every key byte, whatever the first difference.
 */
#include "security/password_verifier.h"

namespace {
// Written first and compared byte by byte on decoding; a value with any other first four bytes
// does not decode.
const std::uint8_t kTag[4] = {'V', 'N', 'P', 0x01};
} // namespace

std::vector<std::uint8_t> EncodeVerifier(const PasswordVerifier& verifier) {
    std::vector<std::uint8_t> value(kTag, kTag + sizeof(kTag));
    // Little-endian, lowest byte first: 600000 is 0x000927C0 and goes out as C0 27 09 00.
    for (int shift = 0; shift < 32; shift += 8)
        value.push_back(static_cast<std::uint8_t>(verifier.iterations >> shift));
    value.insert(value.end(), verifier.salt.begin(), verifier.salt.end());
    value.insert(value.end(), verifier.key.begin(), verifier.key.end());
    return value;
}

bool DecodeVerifier(const std::uint8_t* data, std::size_t size, PasswordVerifier& verifier) {
    if (!data || size != kVerifierValueBytes) return false;
    for (std::size_t i = 0; i < sizeof(kTag); ++i)
        if (data[i] != kTag[i]) return false;
    const std::uint8_t* field = data + sizeof(kTag);
    std::uint32_t iterations = 0;
    // Starts at the last count byte so that each shift moves the earlier bytes up; C0 27 09 00
    // comes back as 600000.
    for (int i = 3; i >= 0; --i) iterations = (iterations << 8) | field[i];
    // Checked before anything is copied, so a value with a count outside the range leaves
    // `verifier` as it was.
    if (iterations < kMinVerifierIterations || iterations > kMaxVerifierIterations) return false;
    field += 4;
    PasswordVerifier decoded;
    decoded.iterations = iterations;
    for (std::size_t i = 0; i < kVerifierSaltBytes; ++i) decoded.salt[i] = *field++;
    for (std::size_t i = 0; i < kVerifierKeyBytes; ++i) decoded.key[i] = *field++;
    verifier = decoded;
    return true;
}

bool MakeVerifier(KeyDerivation& derivation, const std::string& password,
                  const std::array<std::uint8_t, kVerifierSaltBytes>& salt,
                  std::uint32_t iterations, PasswordVerifier& verifier) {
    // Built in a local, so a failed derivation leaves the caller's verifier untouched.
    PasswordVerifier made;
    made.iterations = iterations;
    made.salt = salt;
    if (!derivation.Derive(password, made.salt.data(), made.salt.size(), iterations,
                           made.key.data(), made.key.size()))
        return false;
    verifier = made;
    return true;
}

bool VerifierMatches(KeyDerivation& derivation, const PasswordVerifier& verifier,
                     const std::string& password) {
    // The derived key has the stored key's length, so the comparison covers all 32 bytes.
    std::array<std::uint8_t, kVerifierKeyBytes> key{};
    if (!derivation.Derive(password, verifier.salt.data(), verifier.salt.size(),
                           verifier.iterations, key.data(), key.size()))
        return false;
    return ConstantTimeEqual(key.data(), verifier.key.data(), key.size());
}

bool ConstantTimeEqual(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
    // Every byte is read whatever came before; volatile keeps the compiler from
    // ending the loop at the first difference.
    volatile std::uint8_t difference = 0;
    // Each differing bit survives the OR: 0x5A against 0x5B leaves 0x01, and no later equal byte
    // can clear it.
    for (std::size_t i = 0; i < size; ++i) difference = difference | (a[i] ^ b[i]);
    return difference == 0;
}
