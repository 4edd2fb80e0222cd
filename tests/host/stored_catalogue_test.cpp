#include "catalogue/path_scramble.h"
#include "catalogue/stored_catalogue.h"

#include <gtest/gtest.h>

namespace {
std::string Scrambled(std::string path) {
    ScramblePath(path);
    return path;
}

std::vector<std::string> PathsOf(const std::vector<LoadedRecord>& records) {
    std::vector<std::string> paths;
    for (const LoadedRecord& record : records) paths.push_back(record.path);
    return paths;
}
} // namespace

TEST(CollectRecords, PairsPathAndStateInEitherOrder) {
    const std::vector<StoredValue> orders[] = {
        {{"VNS_0", Scrambled("C:\\A")}, {"VNT_0", "0,0,1:1:2026 1:1"},
         {"VNS_1", Scrambled("C:\\B")}, {"VNT_1", "1,1,2:2:2026 2:2"}},
        {{"VNT_1", "1,1,2:2:2026 2:2"}, {"VNT_0", "0,0,1:1:2026 1:1"},
         {"VNS_1", Scrambled("C:\\B")}, {"VNO", "\x01\x02"}, {"VNS_0", Scrambled("C:\\A")}},
    };
    for (const auto& values : orders) {
        std::vector<LoadedRecord> records = CollectRecords(values);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].path, "C:\\A");
        EXPECT_EQ(records[0].type, 0);
        EXPECT_EQ(records[0].state, 0);
        EXPECT_EQ(records[0].date, "1:1:2026 1:1");
        EXPECT_EQ(records[1].path, "C:\\B");
        EXPECT_EQ(records[1].type, 1);
        EXPECT_EQ(records[1].state, 1);
        EXPECT_EQ(records[1].date, "2:2:2026 2:2");
    }
}

TEST(CollectRecords, OrdersByRecordNumberNumerically) {
    std::vector<StoredValue> values = {{"VNS_10", Scrambled("C:\\ten")},
                                       {"VNS_2", Scrambled("C:\\two")},
                                       {"VNS_7", Scrambled("C:\\seven")},
                                       {"xVNS", Scrambled("C:\\unnumbered")}};
    EXPECT_EQ(PathsOf(CollectRecords(values)),
              (std::vector<std::string>{"C:\\two", "C:\\seven", "C:\\ten", "C:\\unnumbered"}));
}

TEST(CollectRecords, HalfRecordsAndForeignValues) {
    std::vector<StoredValue> values = {
        {"VNS_0", Scrambled("C:\\path only")},  // a hidden folder with no date
        {"VNT_1", "1,1,1:1:2026 1:1"},         // no path: dropped
        {"VNS_2", ""},                         // empty data: ignored
        {"VNT_2", "1,1,1:1:2026 1:1"},
        {"Other", Scrambled("C:\\foreign")},   // not a catalogue value
        {"VNO", Scrambled("C:\\password")},
    };
    std::vector<LoadedRecord> records = CollectRecords(values);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].path, "C:\\path only");
    EXPECT_EQ(records[0].type, 0);
    EXPECT_EQ(records[0].state, 0);
    EXPECT_EQ(records[0].date, "");
    EXPECT_EQ(records[0].valueNames, std::vector<std::string>{"VNS_0"});
}

TEST(CollectRecords, KeepsAtMost499PathCharacters) {
    std::vector<StoredValue> values = {{"VNS_0", Scrambled(std::string(500, 'p'))}};
    std::vector<LoadedRecord> records = CollectRecords(values);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].path, std::string(499, 'p'));
}
