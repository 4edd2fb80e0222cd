// The password cipher and the stored password, with the real CryptoAPI and
// registry.
#include "framework/program_key.h"
#include "security/password_cipher.h"
#include "security/stored_password.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class PasswordStoreTest : public ::testing::Test {
protected:
    void SetUp() override { DeleteCatalogueKey(); }
    void TearDown() override { DeleteCatalogueKey(); }

    // The stored value's bytes; empty when there is none.
    static std::vector<BYTE> StoredBytes() {
        std::vector<BYTE> bytes(4096);
        DWORD size = static_cast<DWORD>(bytes.size());
        DWORD type = 0;
        UniqueRegistryKey key = OpenProgramKey(KEY_QUERY_VALUE);
        if (!key || RegQueryValueExA(key.get(), "VNO", nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
            return {};
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
        bytes.resize(size);
        return bytes;
    }

    static void StoreBytes(const std::vector<BYTE>& bytes) {
        UniqueRegistryKey key = CreateProgramKey();
        RegSetValueExA(key.get(), "VNO", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    }

    // The ciphertext of `text` under `cipher`, from a buffer large enough for it.
    static std::vector<BYTE> Encrypted(PasswordCipher& target, const std::string& text) {
        std::vector<char> buffer(text.size() + 64, '\0');
        std::memcpy(buffer.data(), text.data(), text.size());
        int length = target.Encrypt(buffer.data(), static_cast<int>(buffer.size()));
        EXPECT_GT(length, 0);
        return std::vector<BYTE>(buffer.begin(), buffer.begin() + (length > 0 ? length : 0));
    }

    bool Create(const std::string& password) {
        char buffer[kPasswordBufferSize] = {};
        std::strncpy(buffer, password.c_str(), sizeof(buffer) - 1);
        return CreateStoredPassword(&cipher, buffer);
    }

    PasswordCipher cipher{kPassPhrase};
};

} // namespace

TEST_F(PasswordStoreTest, TheFirstPasswordCreatesKeyAndValue) {
    std::string password = "unchanged";
    EXPECT_FALSE(ReadStoredPassword(&cipher, password));
    EXPECT_EQ(password, "unchanged");
    ASSERT_TRUE(Create("first"));
    EXPECT_TRUE(OpenProgramKey(KEY_QUERY_VALUE));
    EXPECT_TRUE(ReadStoredPassword(&cipher, password));
    EXPECT_EQ(password, "first");
}

TEST_F(PasswordStoreTest, PasswordsTakeWholeBlocksAndReadBackUnchanged) {
    struct Case {
        std::string password;
        size_t bytes;
    };
    const Case cases[] = {{"a", 8}, {"Seven77", 8}, {"Eight888", 16}, {std::string(25, 'Z'), 32},
                          {"Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac", 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        ASSERT_TRUE(Create(c.password));
        EXPECT_EQ(StoredBytes().size(), c.bytes);
        std::string read;
        EXPECT_TRUE(ReadStoredPassword(&cipher, read));
        EXPECT_EQ(read, c.password);
    }
}

TEST_F(PasswordStoreTest, TheKeyIsTheOneThisProgramHasAlwaysUsed) {
    // A change of pass phrase, provider or key derivation would make every stored
    // password unreadable: this known answer notices it.
    ASSERT_TRUE(Create("a"));
    const std::vector<BYTE> expected = {0x2f, 0x79, 0x1b, 0x7e, 0x43, 0x2d, 0x66, 0x3c};
    EXPECT_EQ(StoredBytes(), expected);
}

TEST_F(PasswordStoreTest, ValuesUpTo1024BytesAreRead) {
    const std::string longText(1020, 'L'); // 1024 bytes of ciphertext
    std::vector<BYTE> value = Encrypted(cipher, longText);
    ASSERT_EQ(value.size(), 1024u);
    StoreBytes(value);
    std::string read;
    EXPECT_TRUE(ReadStoredPassword(&cipher, read));
    EXPECT_EQ(read, longText);

    value.push_back(0);
    StoreBytes(value);
    read = "unchanged";
    EXPECT_FALSE(ReadStoredPassword(&cipher, read));
    EXPECT_EQ(read, "unchanged");
}

TEST_F(PasswordStoreTest, UnreadableValuesFailTheRead) {
    std::string withZero("before\0after", 12);
    StoreBytes(Encrypted(cipher, withZero));
    std::string read;
    EXPECT_TRUE(ReadStoredPassword(&cipher, read));
    EXPECT_EQ(read, "before");

    PasswordCipher other("Another_Phrase");
    StoreBytes(Encrypted(other, "Secret1"));
    EXPECT_FALSE(ReadStoredPassword(&cipher, read));

    StoreBytes({1, 2, 3});
    EXPECT_FALSE(ReadStoredPassword(&cipher, read));
    EXPECT_FALSE(ReadStoredPassword(nullptr, read));
}

TEST_F(PasswordStoreTest, AMissingKeyContainerIsCreated) {
    HCRYPTPROV provider = 0;
    CryptAcquireContextA(&provider, kKeyContainer, nullptr, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
    EXPECT_FALSE(CryptAcquireContextA(&provider, kKeyContainer, nullptr, PROV_RSA_FULL, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NTE_BAD_KEYSET));

    PasswordCipher created(kPassPhrase);
    EXPECT_TRUE(created.Ready());
    ASSERT_TRUE(CryptAcquireContextA(&provider, kKeyContainer, nullptr, PROV_RSA_FULL, 0));
    CryptReleaseContext(provider, 0);
}

TEST_F(PasswordStoreTest, AReplacementThatFailsLeavesTheOldPassword) {
    ASSERT_TRUE(Create("Old-one"));
    EXPECT_EQ(ReplaceStoredPassword(nullptr, "New-one"), ReplaceOutcome::NotWritten);
    EXPECT_EQ(ReplaceStoredPassword(&cipher, std::string(300, 'x')), ReplaceOutcome::NotWritten);
    std::string read;
    ASSERT_TRUE(ReadStoredPassword(&cipher, read));
    EXPECT_EQ(read, "Old-one");

    EXPECT_EQ(ReplaceStoredPassword(&cipher, "New-one"), ReplaceOutcome::Replaced);
    ASSERT_TRUE(ReadStoredPassword(&cipher, read));
    EXPECT_EQ(read, "New-one");

    DeleteCatalogueKey();
    EXPECT_EQ(ReplaceStoredPassword(&cipher, "Newer"), ReplaceOutcome::KeyNotOpened);
}
