// PBKDF2-HMAC-SHA256 vectors computed independently of this code, with Python's
// hashlib.pbkdf2_hmac (the first two are RFC 7914's, section 11); shared by the
// host tests of the portable derivation and the Windows tests of the platform's.
#pragma once

#include "security/password_verifier.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// One known answer: `derivedHex` is the expected PBKDF2-HMAC-SHA256 output over `password` and
// `salt` with `iterations` rounds, in lower-case hex with two digits a byte.
struct Pbkdf2Vector {
    const char* name;
    std::string password;
    std::string salt;
    std::uint32_t iterations;
    const char* derivedHex; // its length gives the output's
};

// Each password and salt is built with an explicit length, so zero bytes such as those in
// "pass\x00word" stay in the string. The sizes probe the standard's edges. A 64-byte password
// fills one HMAC block, while a 65-byte one is hashed first. With the 4-byte block index, 51 salt
// bytes make 55, the most one SHA-256 block holds beside its padding, and 52 spill into a second.
// Outputs of 1, 33 and 100 bytes need 1, 2 and 4 blocks of 32. Later blocks only append, so those
// three hex strings share a prefix.
inline const Pbkdf2Vector kPbkdf2Vectors[] = {
    {"RFC 7914 section 11, first", std::string("passwd", 6), std::string("salt", 4), 1,
     "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
     "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    {"RFC 7914 section 11, second", std::string("Password", 8), std::string("NaCl", 4), 80000,
     "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
     "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
    {"one round", std::string("password", 8), std::string("salt", 4), 1,
     "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
    {"two rounds", std::string("password", 8), std::string("salt", 4), 2,
     "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
    {"4096 rounds", std::string("password", 8), std::string("salt", 4), 4096,
     "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    {"longer output than one block", std::string("passwordPASSWORDpassword", 24),
     std::string("saltSALTsaltSALTsaltSALTsaltSALTsalt", 36), 4096,
     "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1"
     "c635518c7dac47e9"},
    {"zero bytes inside", std::string("pass\x00word", 9), std::string("sa\x00lt", 5), 4096,
     "89b69d0516f829893c696226650a8687"},
    {"empty password", std::string("", 0), std::string("salt", 4), 1,
     "f135c27993baf98773c5cdb40a5706ce6a345cde61b000a67858650cd6a324d7"},
    {"empty salt", std::string("password", 8), std::string("", 0), 3,
     "02048ce01cff51053aa4002a47f6ce3d1e123a76a6b178a8790d8b7c09063606"},
    {"password of one block", std::string(64, 'K'), std::string("salt", 4), 2,
     "4a666971df12c09e90d6e8c50b2ef8b17a32abc3ffdb103bb80df9d7c5e50c81"},
    {"password longer than a block", std::string(65, 'L'), std::string("salt", 4), 2,
     "0f9f6ef92440d50b2f58225e3cc02dc96df2b15c6e5da1c5feaeccc1f47db7d7"},
    {"salt filling the first block but its length", std::string("pw", 2), std::string(51, 's'), 2,
     "738f6ebd62381ae04e63c55dd3fbd7606f4615f9bd9d106d413744d10fe7c415"},
    {"salt one past that", std::string("pw", 2), std::string(52, 's'), 2,
     "e5c64aee0a904c3026d4d4df71eead4fc65052543f8542286b4cc82c461d99b5"},
    {"salt and index one block", std::string("pw", 2), std::string(60, 's'), 2,
     "608f62f81a90ea0937e6ff5a2e0722a7f9aa9aafd99afc79ad53d53cc6b2dcd7"},
    {"salt of one block", std::string("pw", 2), std::string(64, 's'), 2,
     "9c6e7429ce4fa51d0cba53244a8bbbdbb0f48f036effd6f50416136bd0884a06"},
    {"salt over two blocks", std::string("pw", 2), std::string(116, 's'), 2,
     "2f149bd38ab4990ebb0b485fd14e81de36b2c723b5d7037d80b07ea1a6db8b5b"},
    {"one byte out", std::string("password", 8), std::string("salt", 4), 5, "65"},
    {"33 bytes out", std::string("password", 8), std::string("salt", 4), 5,
     "65cc4b332e89aa90252ddca8fd3641d5b830f2216a6ab2669c15f30e652f542c"
     "1d"},
    {"100 bytes out", std::string("password", 8), std::string("salt", 4), 5,
     "65cc4b332e89aa90252ddca8fd3641d5b830f2216a6ab2669c15f30e652f542c"
     "1d55596e5443a6b5cd644c445bb9577fdfe74eab5c3c594b96956c228363c7e9"
     "7297fbaffc410875ca61438ff49ce9a0ff383061f49adfd3987465e1eaf89598"
     "6b39ee9e"},
    {"UTF-8 password, program's salt size",
     std::string("Gr\xc3\xb6\xc3\x9f\xe2\x82\xac \xe7\x85\xa7\xe7\x89\x87", 16),
     std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16), 1000,
     "f33108d4b3bead3ca0eb51d75221f60064c4af54279ad221a3e6b5df3036949e"},
};

// The verifier value of "test" with the salt 00 01 ... 0f and 1,000 iterations:
// "VNP" 01, the count (little-endian), the salt, the derived key.
inline const char kTestVerifierHex[] =
    "564e5001e8030000000102030405060708090a0b0c0d0e0f"
    "df480728ea82d9fb51f000f64753308af319f8b5e11bb67abe9007a9415b478c";

// The verifier value of "Opal-42" with the salt a0 a1 ... af and the program's
// 600,000 iterations.
inline const char kShippedCountVerifierHex[] =
    "564e5001c0270900a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"
    "cd1d57decc3c4dbd7a631e3af9111bb9239422deca32836df6738c1d57a8b0fd";

// Turns each pair of hex digits into one byte, so "0a10" gives 0x0a and then 0x10. A last odd
// digit is dropped by the `i + 1 < size` bound, and std::stoi throws when a pair does not start
// with a hex digit.
inline std::string BytesFromHex(const std::string& hex) {
    std::string bytes;
    for (std::string::size_type i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// `size` bytes as lower-case hex.
inline std::string Hex(const std::uint8_t* data, std::size_t size) {
    // Indexed by the high and then the low four bits of each byte, so 0xA5 gives "a5"; a zero size
    // gives "".
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < size; ++i) {
        hex.push_back(kDigits[data[i] >> 4]);
        hex.push_back(kDigits[data[i] & 15]);
    }
    return hex;
}

// What `derivation` derives for `vector`, in hex as the vector gives it; "" when
// the derivation fails.
inline std::string DerivedHex(KeyDerivation& derivation, const Pbkdf2Vector& vector) {
    // The buffer is half the expected hex's length, so the vector sets how many bytes are asked
    // for: "65" asks for one.
    std::vector<std::uint8_t> out(std::strlen(vector.derivedHex) / 2);
    // The salt goes in as raw bytes with its own size, so an empty salt passes size 0 and a salt
    // with zero bytes keeps them.
    if (!derivation.Derive(vector.password,
                           reinterpret_cast<const std::uint8_t*>(vector.salt.data()),
                           vector.salt.size(), vector.iterations, out.data(), out.size()))
        return "";
    // The result is lower-case like every vector's hex, so a plain string comparison checks it,
    // and the "" of a failure never matches because no vector's hex is empty.
    return Hex(out.data(), out.size());
}
