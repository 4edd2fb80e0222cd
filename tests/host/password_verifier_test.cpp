// The password verifier's derivation, value layout and comparison, and the
// gate's waits, against vectors computed independently (pbkdf2_vectors.h).
#include "security/attempt_delay.h"
#include "security/password_verifier.h"
#include "security/pbkdf2_sha256.h"
#include "tests/host/pbkdf2_vectors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fills the salt with first, first + 1, and so on, wrapping through the uint8_t cast; first = 0
// gives 0, 1, 2, …, so salts built from different starts differ in every byte.
std::array<std::uint8_t, kVerifierSaltBytes> CountingSalt(std::uint8_t first) {
    std::array<std::uint8_t, kVerifierSaltBytes> salt{};
    for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(first + i);
    return salt;
}

// Counts its calls and answers with the portable derivation, or fails.
class CountingDerivation : public KeyDerivation {
public:
    // Counts the call and records the round count before deciding, so a failing call is counted
    // too; when fails is set, the && stops before the portable derivation runs.
    bool Derive(const std::string& password, const std::uint8_t* salt, std::size_t saltSize,
                std::uint32_t iterations, std::uint8_t* out, std::size_t outSize) override {
        ++calls;
        lastIterations = iterations;
        return !fails && portable.Derive(password, salt, saltSize, iterations, out, outSize);
    }
    PortablePbkdf2Sha256 portable;
    int calls = 0;
    std::uint32_t lastIterations = 0;
    bool fails = false;
};

} // namespace

TEST(Pbkdf2Sha256, Sha256KnownAnswers) {
    // FIPS 180-4's examples.
    const std::string abc = "abc";
    EXPECT_EQ(Hex(Sha256(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()).data(), 32),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A null pointer with length 0 must hash as the empty message.
    EXPECT_EQ(Hex(Sha256(nullptr, 0).data(), 32),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // This 56-byte message needs a second block, because 56 bytes plus the 1 padding byte and the
    // 8 length bytes is 65, more than one 64-byte block.
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(Hex(Sha256(reinterpret_cast<const std::uint8_t*>(twoBlocks.data()), twoBlocks.size())
                      .data(),
                  32),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Pbkdf2Sha256, TheIndependentVectors) {
    PortablePbkdf2Sha256 derivation;
    for (const Pbkdf2Vector& vector : kPbkdf2Vectors) {
        // The vector's name is printed with any mismatch to show which one failed.
        EXPECT_EQ(DerivedHex(derivation, vector), vector.derivedHex) << vector.name;
    }
}

TEST(Pbkdf2Sha256, NoRoundsOrNoOutputFail) {
    PortablePbkdf2Sha256 derivation;
    std::uint8_t out[32] = {};
    const std::uint8_t salt[4] = {'s', 'a', 'l', 't'};
    // Zero rounds, zero output bytes and a null output are each refused.
    EXPECT_FALSE(derivation.Derive("password", salt, sizeof(salt), 0, out, sizeof(out)));
    EXPECT_FALSE(derivation.Derive("password", salt, sizeof(salt), 1, out, 0));
    EXPECT_FALSE(derivation.Derive("password", salt, sizeof(salt), 1, nullptr, 32));
}

TEST(PasswordVerifier, TheValueIsTagCountSaltAndKey) {
    PortablePbkdf2Sha256 derivation;
    PasswordVerifier verifier;
    ASSERT_TRUE(MakeVerifier(derivation, "test", CountingSalt(0), 1000, verifier));
    const std::vector<std::uint8_t> value = EncodeVerifier(verifier);
    EXPECT_EQ(value.size(), kVerifierValueBytes);
    EXPECT_EQ(value.size(), 56u);
    // The value is made from password "test", salt bytes 0 to 15 and 1000 rounds; later tests
    // decode this same hex.
    EXPECT_EQ(Hex(value.data(), value.size()), kTestVerifierHex);

    PasswordVerifier decoded;
    ASSERT_TRUE(DecodeVerifier(value.data(), value.size(), decoded));
    EXPECT_EQ(decoded.iterations, 1000u);
    EXPECT_EQ(decoded.salt, verifier.salt);
    EXPECT_EQ(decoded.key, verifier.key);
    // Re-encoding the decoded value gives back the same bytes.
    EXPECT_EQ(EncodeVerifier(decoded), value);
}

TEST(PasswordVerifier, TheProgramsCountIsStoredLittleEndian) {
    PasswordVerifier verifier;
    verifier.iterations = kVerifierIterations;
    const std::vector<std::uint8_t> value = EncodeVerifier(verifier);
    // Bytes 4 to 7 hold the count lowest byte first; 1000, for example, would be stored as e8 03
    // 00 00.
    EXPECT_EQ(Hex(value.data(), 8), "564e5001c0270900");
    EXPECT_GE(kVerifierIterations, 600000u);
    // The shipped count stays inside the range DecodeVerifier accepts, so a verifier made with it
    // can be decoded again.
    EXPECT_GE(kVerifierIterations, kMinVerifierIterations);
    EXPECT_LE(kVerifierIterations, kMaxVerifierIterations);
}

// A value decoded and compared: the comparison derives with the stored count
// and salt, and nothing but the password opens. (The shipped count's vector is
// checked under Wine, where the derivation is optimised: here it would take most
// of a minute under the sanitizers.)
TEST(PasswordVerifier, OnlyThePasswordMatches) {
    const std::string value = BytesFromHex(kTestVerifierHex);
    PasswordVerifier verifier;
    ASSERT_TRUE(DecodeVerifier(reinterpret_cast<const std::uint8_t*>(value.data()), value.size(),
                               verifier));
    CountingDerivation derivation;
    EXPECT_TRUE(VerifierMatches(derivation, verifier, "test"));
    // The derivation saw 1000 rounds, the count stored in the value, and ran exactly once for one
    // check.
    EXPECT_EQ(derivation.lastIterations, 1000u);
    EXPECT_EQ(derivation.calls, 1);
    // (HMAC pads a short key with zeros, so "test" followed by zero bytes would
    // match too; a password field holds no zero byte.)
    for (const char* other : {"Test", "test ", " test", "tes", "testt", "", "tesT", "t"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(VerifierMatches(derivation, verifier, other));
    }
    PasswordVerifier otherSalt = verifier;
    // One bit flipped in the last salt byte changes the derived key.
    otherSalt.salt[15] ^= 1;
    EXPECT_FALSE(VerifierMatches(derivation, otherSalt, "test"));
    PasswordVerifier otherCount = verifier;
    otherCount.iterations = 1001;
    EXPECT_FALSE(VerifierMatches(derivation, otherCount, "test"));

    // Once derivation fails, neither check may pass, and MakeVerifier must return false without
    // writing into its target.
    derivation.fails = true;
    EXPECT_FALSE(VerifierMatches(derivation, verifier, "test")) << "a failed derivation matched";
    PasswordVerifier untouched = verifier;
    EXPECT_FALSE(MakeVerifier(derivation, "test", CountingSalt(0), 1000, untouched));
    EXPECT_EQ(EncodeVerifier(untouched), EncodeVerifier(verifier));
}

// The stored key against the derived one: a difference in any one bit refuses.
TEST(PasswordVerifier, AKeyDifferingInAnyBitMatchesNothing) {
    // Derives the stored key of the vector for any text, so that only the
    // comparison decides.
    class Fixed : public KeyDerivation {
    public:
        bool Derive(const std::string&, const std::uint8_t*, std::size_t, std::uint32_t,
                    std::uint8_t* out, std::size_t outSize) override {
            const std::string value = BytesFromHex(kTestVerifierHex);
            // Offset 24 is where the key starts, after the 4-byte tag, the 4-byte count and the
            // 16-byte salt.
            std::memcpy(out, value.data() + 24, outSize);
            return true;
        }
    } fixed;
    const std::string value = BytesFromHex(kTestVerifierHex);
    PasswordVerifier verifier;
    ASSERT_TRUE(DecodeVerifier(reinterpret_cast<const std::uint8_t*>(value.data()), value.size(),
                               verifier));
    EXPECT_TRUE(VerifierMatches(fixed, verifier, "anything"));
    // All 32 × 8 = 256 single-bit changes are tried, so a comparison that skipped any byte or bit
    // would let one of them through.
    for (std::size_t byte = 0; byte < kVerifierKeyBytes; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            PasswordVerifier changed = verifier;
            changed.key[byte] = static_cast<std::uint8_t>(changed.key[byte] ^ (1 << bit));
            EXPECT_FALSE(VerifierMatches(fixed, changed, "anything")) << byte << ":" << bit;
        }
    }
}

TEST(PasswordVerifier, SaltsMakeDifferentKeysOfOnePassword) {
    PortablePbkdf2Sha256 derivation;
    PasswordVerifier a, b;
    ASSERT_TRUE(MakeVerifier(derivation, "same", CountingSalt(0), 1000, a));
    ASSERT_TRUE(MakeVerifier(derivation, "same", CountingSalt(1), 1000, b));
    // Same password, different salts: the keys differ, yet each verifier still opens with it.
    EXPECT_NE(a.key, b.key);
    EXPECT_TRUE(VerifierMatches(derivation, a, "same"));
    EXPECT_TRUE(VerifierMatches(derivation, b, "same"));
}

// Damaged values: every length but 56, another tag or version, a count outside
// the range; the target is left as it was.
TEST(PasswordVerifier, DamagedValuesDecodeToNothing) {
    const std::string good = BytesFromHex(kTestVerifierHex);
    const auto decodes = [](const std::string& value) {
        PasswordVerifier verifier;
        // 7 lies outside the accepted range, so a refused decode that still wrote the count would
        // be caught.
        verifier.iterations = 7;
        const bool decoded = DecodeVerifier(reinterpret_cast<const std::uint8_t*>(value.data()),
                                            value.size(), verifier);
        if (!decoded) {
            EXPECT_EQ(verifier.iterations, 7u) << "a refused value changed the target";
        }
        return decoded;
    };
    ASSERT_TRUE(decodes(good));
    // Every prefix from 0 to 55 bytes is refused.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(decodes(good.substr(0, length))) << "cut to " << length;
    // 57 bytes and 112 bytes are refused too: only exactly 56 is accepted.
    EXPECT_FALSE(decodes(good + '\0'));
    EXPECT_FALSE(decodes(good + good));
    for (std::size_t byte = 0; byte < 4; ++byte) {
        std::string changed = good;
        changed[byte] = static_cast<char>(changed[byte] ^ 0x01);
        EXPECT_FALSE(decodes(changed)) << "tag byte " << byte;
    }
    PasswordVerifier nowhere;
    EXPECT_FALSE(DecodeVerifier(nullptr, 56, nowhere));

    struct Count {
        std::uint32_t iterations;
        bool accepted;
    };
    // The accepted range is 1000 to 10000000 inclusive; both edges and the values one past them
    // are checked.
    const Count counts[] = {{0, false},        {1, false},          {999, false},
                            {1000, true},      {600000, true},      {10000000, true},
                            {10000001, false}, {0x7fffffff, false}, {0xffffffff, false}};
    for (const Count& count : counts) {
        std::string value = good;
        for (int i = 0; i < 4; ++i)
            value[4 + i] = static_cast<char>((count.iterations >> (8 * i)) & 0xff);
        EXPECT_EQ(decodes(value), count.accepted) << count.iterations;
    }
    // Garbage of the right length.
    std::string garbage(56, '\0');
    // Fixed, repeatable bytes (i * 37 + 11, truncated) fill all 56 positions.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
    EXPECT_FALSE(decodes(garbage));
}

TEST(PasswordVerifier, ConstantTimeEqualComparesEveryByte) {
    std::uint8_t a[32], b[32];
    for (int i = 0; i < 32; ++i) a[i] = b[i] = static_cast<std::uint8_t>(i * 7);
    EXPECT_TRUE(ConstantTimeEqual(a, b, 32));
    // A length of 0 compares equal.
    EXPECT_TRUE(ConstantTimeEqual(a, b, 0));
    // The top bit of each byte is flipped in turn and then restored, so exactly one byte differs
    // each time.
    for (int i = 0; i < 32; ++i) {
        b[i] ^= 0x80;
        EXPECT_FALSE(ConstantTimeEqual(a, b, 32)) << i;
        b[i] ^= 0x80;
    }
}

TEST(AttemptDelay, NoneForFourThenDoublingUpToThirtySeconds) {
    // After 4 failures there is no wait; from the 5th the wait starts at 2 seconds and doubles: 2,
    // 4, 8, 16, then 32 is capped to 30.
    const int expected[] = {0, 0, 0, 0, 0, 2, 4, 8, 16, 30, 30, 30};
    for (int failures = 0; failures < 12; ++failures)
        EXPECT_EQ(SecondsToWaitAfter(failures), expected[failures]) << failures;
    EXPECT_EQ(SecondsToWaitAfter(-1), 0);
    // Huge and negative failure counts stay in range: negative gives 0 and anything large gives
    // 30.
    EXPECT_EQ(SecondsToWaitAfter(1000000), 30);
    EXPECT_EQ(SecondsToWaitAfter(0x7fffffff), 30);
}
