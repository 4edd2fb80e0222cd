/*
 * Tests ScramblePath and UnscramblePath, which rewrite a string in place byte by byte. Bytes 33 to
 * 126 are mapped onto that same range, one to one. Blanks, control bytes, 127 and bytes of 128 or
 * more pass unchanged. UnscramblePath undoes ScramblePath. The exact table is pinned because
 * stored catalogues rely on it.
 */
#include "catalogue/path_scramble.h"

#include <gtest/gtest.h>

#include <set>

TEST(PathScramble, PermutesThePrintableCharactersOtherThanTheBlank) {
    std::set<char> images;
    // 33 to 126 is 94 characters; 94 distinct images in the set prove the mapping is a permutation
    // of that range.
    for (int c = 33; c <= 126; ++c) {
        std::string text(1, static_cast<char>(c));
        ScramblePath(text);
        ASSERT_GE(static_cast<unsigned char>(text[0]), 33) << c;
        ASSERT_LE(static_cast<unsigned char>(text[0]), 126) << c;
        images.insert(text[0]);
        UnscramblePath(text);
        EXPECT_EQ(text[0], static_cast<char>(c));
    }
    EXPECT_EQ(images.size(), 94u);
}

TEST(PathScramble, LeavesBlanksControlsAndHighBytesAlone) {
    std::string untouched = " \t\x01\x7f\x80\xe4\xff";
    // The zero byte is appended separately, because building a std::string from a literal stops at
    // the first zero.
    untouched.push_back('\0');
    std::string text = untouched;
    ScramblePath(text);
    EXPECT_EQ(text, untouched);
    UnscramblePath(text);
    EXPECT_EQ(text, untouched);
}

TEST(PathScramble, MatchesTheStoredFormat) {
    // Catalogues already stored depend on this exact table.
    std::string path = "C:\\Private";
    ScramblePath(path);
    EXPECT_EQ(path, "@`E!dwYD8L");
    std::string withBlankAndUmlaut = "D:\\Gr\xf6\xdf"
                                     "e \x80";
    std::string stored = withBlankAndUmlaut;
    ScramblePath(stored);
    // Byte 5 is 0xf6, byte 6 is 0xdf, byte 8 is the blank and byte 9 is 0x80, so none of them may
    // change; only 'e' at byte 7 is replaced.
    for (std::string::size_type i : {5, 6, 8, 9})
        EXPECT_EQ(stored[i], withBlankAndUmlaut[i]) << "byte " << i << " changed";
    EXPECT_NE(stored[7], 'e');
    UnscramblePath(stored);
    EXPECT_EQ(stored, withBlankAndUmlaut);
}

// Every byte of a multi-byte UTF-8 sequence is 128 or more: names in any script
// pass the substitution unchanged, and only their ASCII characters are permuted.
TEST(PathScramble, UnicodeNamesPassInUtf8) {
    const std::string names[] = {
        "C:\\\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe", // Фото
        "C:\\\xce\xa6\xcf\x89\xcf\x84\xce\xb1", // Φωτα
        "C:\\\xe7\x85\xa7\xe7\x89\x87",         // 照片
        "C:\\\xf0\x9f\x98\x80 smile",           // 😀
        "C:\\Cafe\xcc\x81",                     // e and a combining acute
    };
    for (const std::string& name : names) {
        std::string stored = name;
        ScramblePath(stored);
        // Only the bytes of 128 or more are checked, because the ASCII drive letter, colon and
        // backslash are scrambled.
        for (std::string::size_type i = 0; i < name.size(); ++i)
            if (static_cast<unsigned char>(name[i]) >= 128) {
                EXPECT_EQ(stored[i], name[i]) << name;
            }
        UnscramblePath(stored);
        EXPECT_EQ(stored, name);
    }
}
