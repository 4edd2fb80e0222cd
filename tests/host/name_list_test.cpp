/*
 * Tests that JoinNames and SplitNames are inverse for whole lists of UTF-16 names, and that
 * SplitNames refuses byte buffers that do not hold one whole list. SplitNames takes a pointer and
 * a size in bytes and fills a vector of names. On refusal it returns false and leaves that vector
 * empty.
 */
#include "app/name_list.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// SplitNames counts bytes, not UTF-16 units, so the unit count is doubled; a 5-unit list is passed
// as 10 bytes.
bool Split(const std::u16string& units, std::vector<std::u16string>& names) {
    return SplitNames(units.data(), units.size() * sizeof(char16_t), names);
}
} // namespace

TEST(NameList, WhatIsJoinedSplitsIntoTheSameNames) {
    const std::vector<std::vector<std::u16string>> lists = {
        {u"C:\\a"},
        {u"C:\\Data\\Größe €", u"\\\\server\\share\\x", u"D:\\\u03a9\U0001F600"},
    };
    for (const auto& list : lists) {
        std::vector<std::u16string> names;
        EXPECT_TRUE(Split(JoinNames(list), names));
        EXPECT_EQ(names, list);
    }
}

// Bytes from another process: whatever they are, no read past them and no names
// from a list that is not whole.
TEST(NameList, BytesThatAreNotAWholeListGiveNoNames) {
    const std::u16string good = JoinNames({u"C:\\a", u"C:\\b"});
    // One unit longer than the longest name that is accepted at the end of the test, so joining it
    // gives a list past the limit.
    const std::u16string longest(kMaxNameListUnits - 1, u'x');
    struct Case {
        const char* what;
        std::u16string units;
        std::size_t trimBytes; // bytes cut off the end
    };
    // "odd size" trims 1 byte, leaving a size that is not a whole number of units; "cut inside a
    // name" trims 10 bytes, which is 5 units.
    const Case cases[] = {
        {"empty", u"", 0},
        {"no name", std::u16string(1, u'\0'), 0},
        {"two zeros only", std::u16string(2, u'\0'), 0},
        {"no closing zero", u"C:\\a", 0},
        {"one closing zero", std::u16string(u"C:\\a\0", 5), 0},
        {"odd size", good, 1},
        {"cut inside a name", good, 10},
        {"empty name inside", std::u16string(u"C:\\a\0\0C:\\b\0\0", 12), 0},
        {"too long", JoinNames({longest}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The vector starts non-empty, so each refusal must also clear what the caller passed in.
        std::vector<std::u16string> names{u"left over"};
        EXPECT_FALSE(
            SplitNames(c.units.data(), c.units.size() * sizeof(char16_t) - c.trimBytes, names));
        EXPECT_TRUE(names.empty());
    }
    std::vector<std::u16string> names;
    // A null pointer with a non-zero size is refused.
    EXPECT_FALSE(SplitNames(nullptr, 8, names));
    // The longest list that fits is taken.
    EXPECT_TRUE(Split(JoinNames({std::u16string(kMaxNameListUnits - 2, u'x')}), names));
}
