/*
 * Checks the helpers that name, format and read back the catalogue's stored values. Names are
 * built from a record number, and a state value is written as "type,state,date". A name is sorted
 * into a kind, two names are paired by their record number, and a state text is parsed without
 * losing the fields it cannot read.
 */
#include "catalogue/stored_values.h"

#include <gtest/gtest.h>

TEST(StoredValues, NameRecordsAndTheirStateTexts) {
    EXPECT_EQ(PathValueName(0), "VNS_0");
    EXPECT_EQ(StateValueName(12), "VNT_12");
    EXPECT_EQ(FormatStateValue(0, 0, "5:12:2026 22:7"), "0,0,5:12:2026 22:7");
    EXPECT_EQ(FormatStateValue(1, 1, "5:12:2026 22:7"), "1,1,5:12:2026 22:7");
    // Fields appear in argument order with no zero padding, so 9 and 7 become "9:7" and not
    // "09:07".
    EXPECT_EQ(FormatDateText(5, 12, 2026, 9, 7), "5:12:2026 9:7");
    EXPECT_EQ(FormatDateText(31, 1, 2027, 0, 0), "31:1:2027 0:0");
}

TEST(StoredValues, KindsOfValueNames) {
    struct Case {
        const char* name;
        ValueKind kind;
    };
    // Kinds are found by case-sensitive substring. "xVNSy" is a Path, and "VNTVNS" is a Path too,
    // so VNS outranks VNT when both appear. "VNO_VNT" is a State, while "vns_1" and the two
    // password values are Other.
    const Case cases[] = {
        {"VNO", ValueKind::Other},
        {"VNS_0", ValueKind::Path},
        {"VNT_0", ValueKind::State},
        {"xVNSy", ValueKind::Path},
        {"VNTVNS", ValueKind::Path},
        {"Other", ValueKind::Other},
        {"vns_1", ValueKind::Other},
        {"", ValueKind::Other},
        {"VNO_VNT", ValueKind::State},
        // The password's verifier and the count of wrong attempts.
        {"VNPV", ValueKind::Other},
        {"VNPF", ValueKind::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(KindOfValue(c.name), c.kind) << c.name;
}

TEST(StoredValues, PairingIgnoresOnlyTheThirdCharacter) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"VNS_7", "VNT_7", true},    {"VNS_12", "VNT_12", true}, {"VNS_1", "VNT_12", false},
        {"VNS_12", "VNT_1", false},  {"VNS_3", "VNS_3", true},   {"VNS_3", "VNT_4", false},
        {"aVNS_1", "aVNT_1", false}, {"VN", "VN", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameRecordNumber(c.a, c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(SameRecordNumber(c.a, c.b),
                  PairingKey(c.a) == PairingKey(c.b) &&
                      std::string(c.a).size() == std::string(c.b).size());
    }
}

TEST(StoredValues, RecordNumbersOfPlainNames) {
    // Only "VNS_" or "VNT_" followed by one to six digits gives a number. An empty digit run,
    // trailing text, a leading prefix, another letter or seven digits ("VNS_1234567") all give -1.
    EXPECT_EQ(RecordNumberOf("VNS_0"), 0);
    EXPECT_EQ(RecordNumberOf("VNT_999999"), 999999);
    EXPECT_EQ(RecordNumberOf("VNS_10"), 10);
    EXPECT_EQ(RecordNumberOf("VNS_"), -1);
    EXPECT_EQ(RecordNumberOf("VNS_1x"), -1);
    EXPECT_EQ(RecordNumberOf("xVNS_1"), -1);
    EXPECT_EQ(RecordNumberOf("VNX_1"), -1);
    EXPECT_EQ(RecordNumberOf("VNS_1234567"), -1);
}

TEST(StoredValues, ParseStateValueKeepsWhatDoesNotParse) {
    struct Case {
        std::string text;
        int type, state;
        std::string date;
    };
    // A field changes only when it parses. "1" sets the type alone, and an empty or missing date
    // keeps "old". The date is everything after the second comma, commas included. Leading spaces
    // and signs are accepted, an overflowing type leaves all three fields alone, and a
    // 150-character date is cut to 99.
    const Case cases[] = {
        {"1,0,5:12:2026 22:7", 1, 0, "5:12:2026 22:7"},
        {"0,1,a date, with commas", 0, 1, "a date, with commas"},
        {"1,1,", 1, 1, "old"},
        {"1,1", 1, 1, "old"},
        {"1", 1, 7, "old"},
        {"x,1,date", 9, 7, "old"},
        {"", 9, 7, "old"},
        {" -2,+3,d", -2, 3, "d"},
        {"99999999999,1,d", 9, 7, "old"},
        {"0,0," + std::string(150, 'd'), 0, 0, std::string(99, 'd')},
    };
    for (const Case& c : cases) {
        // 9, 7 and "old" are markers, so any of them left in place shows that the field was not
        // written.
        int type = 9, state = 7;
        std::string date = "old";
        ParseStateValue(c.text, type, state, date);
        EXPECT_EQ(type, c.type) << c.text;
        EXPECT_EQ(state, c.state) << c.text;
        EXPECT_EQ(date, c.date) << c.text;
    }
}
