#include "catalogue/path_scramble.h"

#include <gtest/gtest.h>

#include <set>

TEST(PathScramble, PermutesThePrintableCharactersOtherThanTheBlank) {
    std::set<char> images;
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
    std::string withBlankAndUmlaut = "D:\\Gr\xf6\xdf" "e \x80";
    std::string stored = withBlankAndUmlaut;
    ScramblePath(stored);
    for (std::string::size_type i : {5, 6, 8, 9})
        EXPECT_EQ(stored[i], withBlankAndUmlaut[i]) << "byte " << i << " changed";
    EXPECT_NE(stored[7], 'e');
    UnscramblePath(stored);
    EXPECT_EQ(stored, withBlankAndUmlaut);
}
