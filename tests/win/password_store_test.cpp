// The stored password with the real registry, CNG and CryptoAPI: the verifier
// the program writes, the platform's derivation against the independent
// vectors, the old format read and taken over, damaged values, the count of
// wrong attempts.
#include "framework/program_key.h"
#include "security/password_cipher.h"
#include "security/password_verifier.h"
#include "security/pbkdf2_sha256.h"
#include "security/platform_derivation.h"
#include "security/stored_password.h"
#include "test_support.h"
#include "tests/host/pbkdf2_vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <vector>

namespace {

class PasswordStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCatalogueKey(); }
    void TearDown() override { DeleteCatalogueKey(); }

    static std::vector<BYTE> Value(const char* name) {
        std::vector<BYTE> bytes;
        DWORD type = REG_NONE;
        if (!ReadKeyValue(name, bytes, type)) return {};
        return bytes;
    }

    // The ciphertext of `text` under `target`, from a buffer large enough for it.
    static std::vector<BYTE> Encrypted(PasswordCipher& target, const std::string& text) {
        std::vector<char> buffer(text.size() + 64, '\0');
        std::memcpy(buffer.data(), text.data(), text.size());
        const int length = target.Encrypt(buffer.data(), static_cast<int>(buffer.size()));
        EXPECT_GT(length, 0);
        return std::vector<BYTE>(buffer.begin(), buffer.begin() + (length > 0 ? length : 0));
    }

    // The stored verifier, decoded; fails the test when there is none.
    static PasswordVerifier StoredVerifier() {
        std::vector<BYTE> bytes;
        DWORD type = REG_NONE;
        PasswordVerifier verifier;
        EXPECT_TRUE(ReadKeyValue(kVerifierValueName, bytes, type)) << "no verifier";
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
        EXPECT_TRUE(DecodeVerifier(bytes.data(), bytes.size(), verifier))
            << "the verifier does not decode";
        return verifier;
    }

    // The key's values but the password's and the count.
    static std::map<std::string, std::string> OtherValues() {
        std::map<std::string, std::string> values = ReadCatalogueKey();
        for (auto it = values.begin(); it != values.end();)
            it = IsPasswordValueName(it->first) ? values.erase(it) : std::next(it);
        return values;
    }
};

} // namespace

TEST_F(PasswordStoreTest, ThePlatformsDerivationGivesTheIndependentVectors) {
    PlatformPbkdf2Sha256 derivation;
    ASSERT_TRUE(derivation.Ready());
    for (const Pbkdf2Vector& vector : kPbkdf2Vectors) {
        EXPECT_EQ(DerivedHex(derivation, vector), vector.derivedHex) << vector.name;
    }
}

// The vector of the program's count: the stored value of "Opal-42", as Python
// computed it, opens with "Opal-42" only, through both derivations.
TEST_F(PasswordStoreTest, AVerifierComputedElsewhereOpensWithItsPassword) {
    const std::string value = BytesFromHex(kShippedCountVerifierHex);
    WriteKeyValue(kVerifierValueName, REG_BINARY, std::vector<BYTE>(value.begin(), value.end()));
    EXPECT_FALSE(StoredPasswordMissing());
    EXPECT_EQ(MatchStoredPassword("Opal-42"), PasswordMatch::Matches);
    EXPECT_EQ(MatchStoredPassword("opal-42"), PasswordMatch::Wrong);
    PortablePbkdf2Sha256 portable;
    EXPECT_TRUE(VerifierMatches(portable, StoredVerifier(), "Opal-42"));
}

// What the first start stores is what the README says: the tag, the program's
// count, a salt and PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes, which the
// portable derivation computes alike; nothing else, and nothing that gives the
// password away.
TEST_F(PasswordStoreTest, TheFirstPasswordIsStoredAsAVerifierOnly) {
    DeleteCatalogueKey();
    EXPECT_TRUE(StoredPasswordMissing());
    EXPECT_EQ(MatchStoredPassword("anything"), PasswordMatch::Missing);
    const std::string password = "Gr\xc3\xb6\xc3\x9f"
                                 "e-Kestrel-42";
    ASSERT_TRUE(CreateStoredPassword(password));
    EXPECT_FALSE(StoredPasswordMissing());

    const std::vector<BYTE> value = Value(kVerifierValueName);
    ASSERT_EQ(value.size(), 56u);
    EXPECT_EQ(std::string(value.begin(), value.begin() + 4), std::string("VNP\x01", 4));
    const PasswordVerifier verifier = StoredVerifier();
    EXPECT_EQ(verifier.iterations, kVerifierIterations);
    EXPECT_GE(verifier.iterations, 600000u);
    PortablePbkdf2Sha256 portable;
    std::array<std::uint8_t, kVerifierKeyBytes> key{};
    ASSERT_TRUE(portable.Derive(password, verifier.salt.data(), verifier.salt.size(),
                                verifier.iterations, key.data(), key.size()));
    EXPECT_EQ(key, verifier.key);

    std::map<std::string, std::string> values = ReadCatalogueKey();
    EXPECT_EQ(values.size(), 1u) << "more than the verifier was stored";
    EXPECT_EQ(ValueGivingAway(password), "");
    EXPECT_EQ(MatchStoredPassword(password), PasswordMatch::Matches);
    EXPECT_EQ(MatchStoredPassword("Gr\xc3\xb6\xc3\x9f"
                                  "e-Kestrel-4"),
              PasswordMatch::Wrong);
}

TEST_F(PasswordStoreTest, EachVerifierHasItsOwnSalt) {
    ASSERT_TRUE(CreateStoredPassword("same"));
    const PasswordVerifier first = StoredVerifier();
    ASSERT_TRUE(CreateStoredPassword("same"));
    const PasswordVerifier second = StoredVerifier();
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.key, second.key);
}

// A change writes the new verifier in one call; the old password no longer
// opens and nothing gives either away.
TEST_F(PasswordStoreTest, AChangeReplacesTheVerifier) {
    StoreTestPassword("Old-one-Kestrel");
    const std::vector<BYTE> before = Value(kVerifierValueName);
    EXPECT_EQ(ReplaceStoredPassword("New-one-Kestrel"), ReplaceOutcome::Replaced);
    EXPECT_NE(Value(kVerifierValueName), before);
    EXPECT_EQ(StoredVerifier().iterations, kVerifierIterations);
    EXPECT_EQ(MatchStoredPassword("New-one-Kestrel"), PasswordMatch::Matches);
    EXPECT_EQ(MatchStoredPassword("Old-one-Kestrel"), PasswordMatch::Wrong);
    EXPECT_EQ(ValueGivingAway("New-one-Kestrel"), "");
    EXPECT_EQ(ValueGivingAway("Old-one-Kestrel"), "");

    DeleteCatalogueKey();
    EXPECT_EQ(ReplaceStoredPassword("Newer"), ReplaceOutcome::KeyNotOpened);
}

TEST_F(PasswordStoreTest, TheOldCiphersKeyIsTheOneOlderVersionsUsed) {
    // A change of pass phrase, provider or key derivation would make every old
    // password unreadable: this known answer notices it.
    PasswordCipher cipher(kPassPhrase);
    const std::vector<BYTE> expected = {0x2f, 0x79, 0x1b, 0x7e, 0x43, 0x2d, 0x66, 0x3c};
    EXPECT_EQ(Encrypted(cipher, "a"), expected);
}

TEST_F(PasswordStoreTest, AMissingKeyContainerIsCreated) {
    HCRYPTPROV provider = 0;
    CryptAcquireContextA(&provider, kKeyContainer, nullptr, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
    EXPECT_FALSE(CryptAcquireContextA(&provider, kKeyContainer, nullptr, PROV_RSA_FULL, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NTE_BAD_KEYSET));

    PasswordCipher created(kPassPhrase);
    EXPECT_TRUE(created.Ready());
    ASSERT_TRUE(CryptAcquireContextA(&provider, kKeyContainer, nullptr, PROV_RSA_FULL, 0));
    UniqueCryptProvider owned(provider);
}

// An old value opens with its password, whatever else the key holds; on that
// opening the verifier is written and the old value deleted, and nothing else in
// the key changes. A wrong text changes only the count.
TEST_F(PasswordStoreTest, AnOldValueOpensAndIsReplacedByAVerifier) {
    SeedCatalogueItem(0, "C:\\Photos", 0, 1);
    WriteCatalogueValue("Other", "kept");
    StoreOldPassword("Secret1");
    EXPECT_FALSE(StoredPasswordMissing());
    EXPECT_EQ(ValueGivingAway("Secret1"), kOldPasswordValueName) << "the old format gives it away";
    const std::map<std::string, std::string> others = OtherValues();

    EXPECT_EQ(MatchStoredPassword("Secret1"), PasswordMatch::Matches);
    EXPECT_EQ(MatchStoredPassword("secret1"), PasswordMatch::Wrong);
    EXPECT_FALSE(OpenWithStoredPassword("Secret"));
    EXPECT_EQ(FailedAttempts(), 1);
    EXPECT_FALSE(Value(kOldPasswordValueName).empty()) << "a wrong text took the old value over";
    EXPECT_TRUE(Value(kVerifierValueName).empty());

    EXPECT_TRUE(OpenWithStoredPassword("Secret1"));
    EXPECT_TRUE(Value(kOldPasswordValueName).empty()) << "the old value is still there";
    EXPECT_EQ(StoredVerifier().iterations, kVerifierIterations);
    EXPECT_EQ(FailedAttempts(), 0);
    EXPECT_TRUE(Value(kFailedAttemptsValueName).empty());
    EXPECT_EQ(OtherValues(), others);
    EXPECT_EQ(MatchStoredPassword("Secret1"), PasswordMatch::Matches);
    EXPECT_EQ(MatchStoredPassword("Secret"), PasswordMatch::Wrong);
    EXPECT_EQ(ValueGivingAway("Secret1"), "");
}

// An ANSI version's letters (Windows-1252 here) are taken over as the letters
// typed now, in UTF-8.
TEST_F(PasswordStoreTest, AnOldValueInTheLegacyCodePageIsTakenOverAsTyped) {
    StoreOldPassword("Gr\xf6\xdf"
                     "e");
    const std::string typed = "Gr\xc3\xb6\xc3\x9f"
                              "e";
    EXPECT_TRUE(OpenWithStoredPassword(typed));
    EXPECT_TRUE(Value(kOldPasswordValueName).empty());
    EXPECT_EQ(MatchStoredPassword(typed), PasswordMatch::Matches);
    PortablePbkdf2Sha256 portable;
    EXPECT_TRUE(VerifierMatches(portable, StoredVerifier(), typed));
}

// Killed between writing the verifier and deleting the old value: both are there
// and both hold the password; the gate opens with it and finishes the work.
TEST_F(PasswordStoreTest, AKillBetweenVerifierAndDeletionLeavesBothValid) {
    StoreOldPassword("Secret1");
    StoreTestPassword("Secret1");
    EXPECT_EQ(MatchStoredPassword("Secret1"), PasswordMatch::Matches);
    EXPECT_EQ(MatchStoredPassword("Secret2"), PasswordMatch::Wrong);
    EXPECT_FALSE(OpenWithStoredPassword("Secret2"));
    EXPECT_FALSE(Value(kOldPasswordValueName).empty());
    EXPECT_TRUE(OpenWithStoredPassword("Secret1"));
    EXPECT_TRUE(Value(kOldPasswordValueName).empty());
    EXPECT_EQ(MatchStoredPassword("Secret1"), PasswordMatch::Matches);
}

// An older version started after the verifier was written takes that start for
// a first one and stores a new password in the old format beside the verifier.
// Back in this version either opens; the one typed becomes the only one.
TEST_F(PasswordStoreTest, APasswordAnOlderVersionSetAgainOpensAndTakesOver) {
    StoreTestPassword("Before-1");
    StoreOldPassword("Again-2");
    EXPECT_EQ(MatchStoredPassword("Before-1"), PasswordMatch::Matches);
    EXPECT_EQ(MatchStoredPassword("Again-2"), PasswordMatch::Matches);
    EXPECT_EQ(MatchStoredPassword("Other-3"), PasswordMatch::Wrong);
    EXPECT_TRUE(OpenWithStoredPassword("Again-2"));
    EXPECT_TRUE(Value(kOldPasswordValueName).empty());
    EXPECT_EQ(StoredVerifier().iterations, kVerifierIterations);
    EXPECT_EQ(MatchStoredPassword("Again-2"), PasswordMatch::Matches);
    EXPECT_EQ(MatchStoredPassword("Before-1"), PasswordMatch::Wrong);
}

// A damaged old value opens for nobody, even beside a verifier that would match.
TEST_F(PasswordStoreTest, ADamagedOldValueBesideAVerifierOpensForNobody) {
    StoreTestPassword("Secret1");
    WriteKeyValue(kOldPasswordValueName, REG_BINARY, {1, 2, 3});
    EXPECT_FALSE(StoredPasswordMissing());
    EXPECT_EQ(MatchStoredPassword("Secret1"), PasswordMatch::Unreadable);
    EXPECT_FALSE(OpenWithStoredPassword("Secret1"));
    EXPECT_EQ(Value(kOldPasswordValueName), (std::vector<BYTE>{1, 2, 3}));
}

TEST_F(PasswordStoreTest, OldValuesUpTo1024BytesAreRead) {
    PasswordCipher cipher(kPassPhrase);
    const std::string longText(1020, 'L'); // 1024 bytes of ciphertext
    std::vector<BYTE> value = Encrypted(cipher, longText);
    ASSERT_EQ(value.size(), 1024u);
    WriteKeyValue(kOldPasswordValueName, REG_BINARY, value);
    EXPECT_EQ(MatchStoredPassword(longText), PasswordMatch::Matches);

    value.push_back(0);
    WriteKeyValue(kOldPasswordValueName, REG_BINARY, value);
    EXPECT_EQ(MatchStoredPassword(longText), PasswordMatch::Unreadable);
}

TEST_F(PasswordStoreTest, OldValuesThatDoNotDecryptMatchNothing) {
    PasswordCipher cipher(kPassPhrase);
    WriteKeyValue(kOldPasswordValueName, REG_BINARY,
                  Encrypted(cipher, std::string("before\0after", 12)));
    EXPECT_EQ(MatchStoredPassword("before"), PasswordMatch::Matches);

    PasswordCipher other("Another_Phrase");
    WriteKeyValue(kOldPasswordValueName, REG_BINARY, Encrypted(other, "Secret1"));
    EXPECT_EQ(MatchStoredPassword("Secret1"), PasswordMatch::Unreadable);
    WriteKeyValue(kOldPasswordValueName, REG_BINARY, {1, 2, 3});
    EXPECT_EQ(MatchStoredPassword("Secret1"), PasswordMatch::Unreadable);
    const std::string text = "Secret1";
    WriteKeyValue(kOldPasswordValueName, REG_SZ, std::vector<BYTE>(text.begin(), text.end() + 1));
    EXPECT_EQ(MatchStoredPassword("Secret1"), PasswordMatch::Unreadable);
}

// Damaged verifiers open for nobody, also with a readable old value beside them,
// and are not a first start; the gate changes nothing but its count.
TEST_F(PasswordStoreTest, DamagedVerifiersMatchNothing) {
    const std::string good = BytesFromHex(kTestVerifierHex); // "test", 1,000 rounds
    const auto withCount = [&](std::uint32_t count) {
        std::vector<BYTE> value(good.begin(), good.end());
        for (int i = 0; i < 4; ++i) value[4 + i] = static_cast<BYTE>(count >> (8 * i));
        return value;
    };
    std::vector<BYTE> garbage(56);
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<BYTE>(i * 73 + 5);
    std::vector<BYTE> otherVersion(good.begin(), good.end());
    otherVersion[3] = 2;
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    const Case cases[] = {
        {"short", REG_BINARY, std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"long", REG_BINARY,
         [&] {
             std::vector<BYTE> value(good.begin(), good.end());
             value.push_back(0);
             return value;
         }()},
        {"empty", REG_BINARY, {}},
        {"wrong type: text", REG_SZ, std::vector<BYTE>(good.begin(), good.end())},
        {"wrong type: a number", REG_DWORD, {0x2A, 0, 0, 0}},
        {"no rounds", REG_BINARY, withCount(0)},
        {"too few rounds", REG_BINARY, withCount(999)},
        {"too many rounds", REG_BINARY, withCount(10000001)},
        {"all ones", REG_BINARY, withCount(0xFFFFFFFF)},
        {"another version", REG_BINARY, otherVersion},
        {"garbage", REG_BINARY, garbage},
    };
    for (const bool oldValueBeside : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (oldValueBeside ? ", beside an old value" : ""));
            ResetCatalogueKey();
            if (oldValueBeside) StoreOldPassword("test");
            WriteKeyValue(kVerifierValueName, c.type, c.data);
            const std::map<std::string, std::string> before = ReadCatalogueKey();
            EXPECT_FALSE(StoredPasswordMissing());
            EXPECT_EQ(MatchStoredPassword("test"), PasswordMatch::Unreadable);
            EXPECT_FALSE(OpenWithStoredPassword("test"));
            EXPECT_EQ(FailedAttempts(), 1);
            std::map<std::string, std::string> after = ReadCatalogueKey();
            after.erase(kFailedAttemptsValueName);
            EXPECT_EQ(after, before);
        }
    }
    // The bounds themselves are accepted.
    ResetCatalogueKey();
    WriteKeyValue(kVerifierValueName, REG_BINARY, withCount(1000));
    EXPECT_EQ(MatchStoredPassword("test"), PasswordMatch::Matches);
}

TEST_F(PasswordStoreTest, WrongAttemptsAreCountedUntilTheRightOne) {
    StoreTestPassword("Right1");
    EXPECT_EQ(FailedAttempts(), 0);
    for (int attempt = 1; attempt <= 6; ++attempt) {
        EXPECT_FALSE(OpenWithStoredPassword("Wrong" + std::to_string(attempt)));
        EXPECT_EQ(FailedAttempts(), attempt);
    }
    std::vector<BYTE> bytes;
    DWORD type = REG_NONE;
    ASSERT_TRUE(ReadKeyValue(kFailedAttemptsValueName, bytes, type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(bytes, (std::vector<BYTE>{6, 0, 0, 0}));
    EXPECT_TRUE(OpenWithStoredPassword("Right1"));
    EXPECT_EQ(FailedAttempts(), 0);
    EXPECT_FALSE(ReadKeyValue(kFailedAttemptsValueName, bytes, type))
        << "the count outlived the success";

    // A count that is not a number is none.
    WriteKeyValue(kFailedAttemptsValueName, REG_SZ, {'9', 0});
    EXPECT_EQ(FailedAttempts(), 0);
    WriteKeyValue(kFailedAttemptsValueName, REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(FailedAttempts(), 1000000);
}

// The next start reads the safety copy instead of the key only while the key's
// last-write time is the one the copy recorded: the gate must not move it.
TEST_F(PasswordStoreTest, TheRightPasswordLeavesTheKeyAsItWas) {
    StoreTestPassword("Right1");
    const std::uint64_t before = CatalogueKeyTime();
    Sleep(20); // past the resolution of the key's time, so that a write would show
    EXPECT_TRUE(OpenWithStoredPassword("Right1"));
    EXPECT_EQ(CatalogueKeyTime(), before) << "the right password wrote to the key";
    EXPECT_FALSE(OpenWithStoredPassword("Wrong1"));
    Sleep(20);
    const std::uint64_t counted = CatalogueKeyTime();
    EXPECT_NE(counted, before) << "the wrong password was not counted";
    EXPECT_TRUE(OpenWithStoredPassword("Right1"));
    EXPECT_NE(CatalogueKeyTime(), counted) << "the count was not cleared";
    EXPECT_EQ(FailedAttempts(), 0);
}

TEST_F(PasswordStoreTest, ForgettingThePasswordLeavesTheCatalogue) {
    SeedCatalogueItem(0, "C:\\Photos", 0, 1);
    StoreOldPassword("Secret1");
    StoreTestPassword("Secret1");
    WriteKeyValue(kFailedAttemptsValueName, REG_DWORD, {3, 0, 0, 0});
    const std::map<std::string, std::string> others = OtherValues();
    ForgetStoredPassword();
    EXPECT_EQ(ReadCatalogueKey(), others);
    EXPECT_TRUE(StoredPasswordMissing());
}
