/*
 * Tests StoredRecords, which gathers a store's values by name: Reserve when the count is known,
 * Take for each value, then Finish for the item records. Path values arrive scrambled and pair
 * with the state value of the same number, whose data reads type, state and date separated by
 * commas; records come out in number order. The tests expect Contiguous to be true only when room
 * was reserved and the values were exactly records 0 to count-1. NamesFrom gives the names left
 * over once the records are written back from a given number.
 */
#include "catalogue/path_scramble.h"
#include "catalogue/stored_catalogue.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace {
// Values hold paths as ScramblePath leaves them, and the tests expect the plain path back in each
// record.
std::string Scrambled(std::string path) {
    ScramblePath(path);
    return path;
}

struct Value {
    std::string name, data;
};

// The values taken in this order, with or without room reserved for them.
std::vector<std::unique_ptr<ItemRecord>>
Collect(const std::vector<Value>& values, bool reserve = true, StoredRecords* into = nullptr) {
    // Without `into`, the records gather in a local that ends with the call; Reserve is given the
    // count of all values, foreign ones included.
    StoredRecords local;
    StoredRecords& records = into ? *into : local;
    if (reserve) records.Reserve(values.size());
    for (const Value& value : values) records.Take(value.name, value.data);
    return records.Finish();
}

std::vector<std::string> PathsOf(const std::vector<std::unique_ptr<ItemRecord>>& records) {
    std::vector<std::string> paths;
    for (const auto& record : records) paths.push_back(record->path);
    return paths;
}
} // namespace

TEST(StoredRecords, PairsPathAndStateInEitherOrder) {
    const std::vector<Value> orders[] = {
        {{"VNS_0", Scrambled("C:\\A")},
         {"VNT_0", "0,0,1:1:2026 1:1"},
         {"VNS_1", Scrambled("C:\\B")},
         {"VNT_1", "1,1,2:2:2026 2:2"}},
        {{"VNT_1", "1,1,2:2:2026 2:2"},
         {"VNT_0", "0,0,1:1:2026 1:1"},
         {"VNS_1", Scrambled("C:\\B")},
         {"VNO", "\x01\x02"},
         {"VNS_0", Scrambled("C:\\A")}},
    };
    // Both orders, one with VNO mixed in, must give the same two records, with data such as
    // "1,1,2:2:2026 2:2" read as type 1, state 1 and that date.
    for (const auto& values : orders)
        for (bool reserve : {true, false}) {
            StoredRecords stored;
            std::vector<std::unique_ptr<ItemRecord>> records = Collect(values, reserve, &stored);
            ASSERT_EQ(records.size(), 2u);
            EXPECT_EQ(records[0]->path, "C:\\A");
            EXPECT_EQ(records[0]->type, 0);
            EXPECT_EQ(records[0]->state, 0);
            EXPECT_EQ(records[0]->date, "1:1:2026 1:1");
            EXPECT_EQ(records[1]->path, "C:\\B");
            EXPECT_EQ(records[1]->type, 1);
            EXPECT_EQ(records[1]->state, 1);
            EXPECT_EQ(records[1]->date, "2:2:2026 2:2");
            EXPECT_EQ(stored.Contiguous(), reserve) << "by name, nothing counts as in place";
            EXPECT_TRUE(stored.NamesFrom(2).empty());
        }
}

TEST(StoredRecords, OrdersByRecordNumberNumerically) {
    std::vector<Value> values = {{"VNS_10", Scrambled("C:\\ten")},
                                 {"VNS_2", Scrambled("C:\\two")},
                                 {"VNS_7", Scrambled("C:\\seven")},
                                 {"xVNS", Scrambled("C:\\unnumbered")},
                                 {"VNS_007", Scrambled("C:\\seven again")}};
    // VNS_007 and VNS_7 both read as number 7, and the unnumbered xVNS is still kept, after every
    // numbered record.
    for (bool reserve : {true, false})
        EXPECT_EQ(PathsOf(Collect(values, reserve)),
                  (std::vector<std::string>{"C:\\two", "C:\\seven again", "C:\\seven", "C:\\ten",
                                            "C:\\unnumbered"}))
            << "a tie of numbers goes by the first name: \"VNS_007\" before \"VNS_7\"";
}

TEST(StoredRecords, HalfRecordsAndForeignValues) {
    std::vector<Value> values = {
        {"VNS_0", Scrambled("C:\\path only")}, // a hidden folder with no date
        {"VNT_1", "1,1,1:1:2026 1:1"},         // no path: dropped
        {"VNS_2", ""},                         // empty data: ignored
        {"VNT_2", "1,1,1:1:2026 1:1"},
        {"Other", Scrambled("C:\\foreign")}, // not a catalogue value
        {"VNO", Scrambled("C:\\password")},
    };
    StoredRecords stored;
    std::vector<std::unique_ptr<ItemRecord>> records = Collect(values, true, &stored);
    // Only record 0 survives. VNT_1 has no path, VNS_2 is ignored for its empty data and leaves
    // VNT_2 unpaired, and Other and VNO are not records. Record 0 has no state value, so its type
    // and state come out 0 and its date empty.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->path, "C:\\path only");
    EXPECT_EQ(records[0]->type, 0);
    EXPECT_EQ(records[0]->state, 0);
    EXPECT_EQ(records[0]->date, "");
    EXPECT_FALSE(stored.Contiguous());
    // VNS_2, Other and VNO are absent, so ignored and foreign names are not counted among the
    // leftovers.
    EXPECT_EQ(stored.NamesFrom(1), (std::vector<std::string>{"VNT_1", "VNT_2"}))
        << "what is left past the one record once it is stored again";
}

TEST(StoredRecords, KeepsAtMost499PathCharacters) {
    std::vector<std::unique_ptr<ItemRecord>> records = Collect(
        {{"VNS_0", Scrambled(std::string(500, 'p'))}, {"VNT_0", "0,0," + std::string(150, 'd')}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->path, std::string(499, 'p'));
    // The 150-character date is cut to 99 characters, just as the 500-character path is cut to
    // 499.
    EXPECT_EQ(records[0]->date, std::string(99, 'd'));
}

// A stray high number must not claim room for a million records, and names past
// the records' count are the ones left over after they are stored again.
TEST(StoredRecords, NamesPastTheCountAndHighNumbers) {
    StoredRecords stored;
    std::vector<std::unique_ptr<ItemRecord>> records = Collect({{"VNS_0", Scrambled("C:\\a")},
                                                                {"VNT_0", "0,0,d"},
                                                                {"VNS_999999", Scrambled("C:\\z")},
                                                                {"VNS_5", Scrambled("C:\\five")},
                                                                {"VNT_05", "0,1,d"}},
                                                               true, &stored);
    // The high number sorts last, yet it becomes only the third record.
    EXPECT_EQ(PathsOf(records), (std::vector<std::string>{"C:\\a", "C:\\five", "C:\\z"}));
    EXPECT_FALSE(stored.Contiguous());
    // Written back as 0, 1 and 2, the records reuse VNS_0 and VNT_0 in place, which leaves the
    // other three names; they are sorted because the test fixes no order for them.
    std::vector<std::string> left = stored.NamesFrom(3);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"VNS_5", "VNS_999999", "VNT_05"}));
}

// Loading writes the catalogue anew unless its values are exactly records 0 ..
// count-1. A name that only looks like a record's (a letter for the underscore, a
// padded number) or a number past a gap keeps its own record, after the real
// ones, and is among the names left over once they are stored again.
TEST(StoredRecords, LookAlikeNamesAndGapsAreStrays) {
    // One case: the values added beside record 0, the paths expected in order, and the names left
    // once the records are stored again.
    struct Case {
        const char* name;
        std::vector<Value> extra;
        std::vector<std::string> paths;
        std::vector<std::string> strays;
    };
    const Case cases[] = {
        {"a letter for the underscore",
         {{"VNSx0", Scrambled("C:\\x")}},
         {"C:\\a", "C:\\x"},
         {"VNSx0"}},
        {"a zero-padded number",
         {{"VNS_00", Scrambled("C:\\padded")}, {"VNT_00", "1,1,d"}},
         {"C:\\a", "C:\\padded"},
         {"VNS_00", "VNT_00"}},
        {"no record 1",
         {{"VNS_2", Scrambled("C:\\c")}, {"VNT_2", "0,0,d"}},
         {"C:\\a", "C:\\c"},
         {"VNS_2", "VNT_2"}},
    };
    for (const Case& c : cases)
        for (bool reserve : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (reserve ? ", room reserved" : ", by name"));
            std::vector<Value> values = {{"VNS_0", Scrambled("C:\\a")}, {"VNT_0", "0,0,d"}};
            values.insert(values.end(), c.extra.begin(), c.extra.end());
            StoredRecords stored;
            const std::vector<std::unique_ptr<ItemRecord>> records =
                Collect(values, reserve, &stored);
            ASSERT_EQ(PathsOf(records), c.paths);
            // VNT_0 still pairs with VNS_0 and not with a look-alike such as VNT_00, whose state
            // is 1.
            EXPECT_EQ(records[0]->state, 0);
            EXPECT_FALSE(stored.Contiguous());
            // Once the records are stored again as 0 to count-1, everything past them is what
            // NamesFrom returns.
            std::vector<std::string> left = stored.NamesFrom(static_cast<int>(records.size()));
            std::sort(left.begin(), left.end());
            EXPECT_EQ(left, c.strays);
        }
}
