/*
 * Checks that IsValidUtf8 accepts exactly well-formed UTF-8. The lowest and highest code point of
 * each encoded length is accepted.
 */
#include "framework/utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, WellFormedTextOnly) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // The refused cases are cp1252 bytes, a stray continuation byte, truncated sequences, overlong
    // forms, a surrogate, a code point above U+10FFFF and lead byte F5. An embedded NUL is valid,
    // so the length must come from the std::string and not from a terminator.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "C:\\Data\\a.txt", true},
        {"Latin", "caf\xc3\xa9", true},
        {"Cyrillic", "\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe", true},
        {"CJK", "\xe7\x85\xa7\xe7\x89\x87", true},
        {"emoji beyond the basic plane", "\xf0\x9f\x98\x80", true},
        {"combining accent", "e\xcc\x81", true},
        {"lowest of two bytes, U+0080", "\xc2\x80", true},
        {"lowest of three bytes, U+0800", "\xe0\xa0\x80", true},
        {"lowest of four bytes, U+10000", "\xf0\x90\x80\x80", true},
        {"below the surrogates, U+D7FF", "\xed\x9f\xbf", true},
        {"above the surrogates, U+E000", "\xee\x80\x80", true},
        {"highest code point", "\xf4\x8f\xbf\xbf", true},
        {"cp1252 e acute", "caf\xe9", false},
        {"cp1252 euro", "\x80", false},
        {"stray continuation", "a\x80z", false},
        {"truncated two bytes", "\xc3", false},
        {"truncated four bytes", "\xf0\x9f\x98", false},
        {"overlong slash", "\xc0\xaf", false},
        {"overlong three bytes", "\xe0\x80\xaf", false},
        {"surrogate", "\xed\xa0\x80", false},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
        {"lead F5", "\xf5\x80\x80\x80", false},
        {"NUL inside", std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
}
