// The safety copy's format: what a whole, torn, damaged or foreign file yields.
#include "catalogue/safety_copy_codec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {
using Values = std::map<std::string, std::string>;

// Set A, set B, delete A, set C: each record's end, and the values after it.
struct Log {
    std::string bytes = SafetyCopyHeader();
    std::vector<std::size_t> ends;
    std::vector<Values> after;
    Log() {
        Values values;
        auto note = [&](const Values& now) {
            ends.push_back(bytes.size());
            after.push_back(now);
        };
        AppendSetValue(bytes, "VNS_0", "path a");
        values["VNS_0"] = "path a";
        note(values);
        AppendSetValue(bytes, "VNT_0", std::string("0,0,\xA5 date", 11));
        values["VNT_0"] = std::string("0,0,\xA5 date", 11);
        note(values);
        AppendDeleteValue(bytes, "VNS_0");
        values.erase("VNS_0");
        note(values);
        AppendSetValue(bytes, "VNS_1", std::string(300, 'c'));
        values["VNS_1"] = std::string(300, 'c');
        note(values);
    }
};

// A record as the format lays it out, of any kind.
std::string RecordOfKind(unsigned char kind, const std::string& name, const std::string& data) {
    std::string checked(1, static_cast<char>(kind));
    for (int i = 0; i < 2; ++i)
        checked.push_back(static_cast<char>((name.size() >> (8 * i)) & 0xFF));
    for (int i = 0; i < 4; ++i)
        checked.push_back(static_cast<char>((data.size() >> (8 * i)) & 0xFF));
    checked += name + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(checked.data()), static_cast<uInt>(checked.size()));
    std::string record = "\xA5" + checked;
    for (int i = 0; i < 4; ++i) record.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return record;
}
} // namespace

TEST(SafetyCopyCodec, AWholeCopyGivesTheValuesItsRecordsLeave) {
    const Log log;
    const ReplayedCopy copy = ReplayCopy(log.bytes);
    EXPECT_TRUE(copy.whole);
    EXPECT_EQ(copy.values, log.after.back());
}

// Cut after any byte, a copy gives the values of the records before the cut,
// and is whole only when the cut falls between records.
TEST(SafetyCopyCodec, ATornTailIsSkipped) {
    const Log log;
    for (std::size_t size = kSafetyCopyHeaderSize; size < log.bytes.size(); ++size) {
        Values expected;
        bool boundary = size == kSafetyCopyHeaderSize;
        for (std::size_t record = 0; record < log.ends.size(); ++record) {
            if (log.ends[record] <= size) expected = log.after[record];
            boundary = boundary || log.ends[record] == size;
        }
        const ReplayedCopy copy = ReplayCopy(log.bytes.substr(0, size));
        EXPECT_EQ(copy.values, expected) << "cut at " << size;
        EXPECT_EQ(copy.whole, boundary) << "cut at " << size;
    }
}

TEST(SafetyCopyCodec, DamageSkipsOnlyTheRecordItHits) {
    const Log log;
    // Each byte of the second record changed in turn: the first, third and fourth
    // records still count.
    for (std::size_t at = log.ends[0]; at < log.ends[1]; ++at) {
        std::string bytes = log.bytes;
        bytes[at] ^= 0x11;
        const ReplayedCopy copy = ReplayCopy(bytes);
        EXPECT_FALSE(copy.whole) << "byte " << at;
        // The deletion of VNS_0 still applies after the skipped record.
        EXPECT_EQ(copy.values, Values({{"VNS_1", std::string(300, 'c')}})) << "byte " << at;
    }
}

TEST(SafetyCopyCodec, ForeignBytesGiveNothing) {
    const Log log;
    std::string otherVersion = log.bytes;
    otherVersion[4] = 2;
    const std::pair<const char*, std::string> foreign[] = {
        {"empty", ""},
        {"garbage", std::string(1000, '\xA5')},
        {"another version", otherVersion},
        {"no header", log.bytes.substr(kSafetyCopyHeaderSize)},
    };
    for (const auto& [what, bytes] : foreign) {
        const ReplayedCopy copy = ReplayCopy(bytes);
        EXPECT_FALSE(copy.whole) << what;
        EXPECT_TRUE(copy.values.empty()) << what;
    }
}

TEST(SafetyCopyCodec, GarbageBetweenRecordsIsSkippedAndWhatFollowsCounts) {
    const Log log;
    const std::string bytes =
        log.bytes.substr(0, log.ends[1]) + std::string(77, '\xA5') + log.bytes.substr(log.ends[1]);
    const ReplayedCopy copy = ReplayCopy(bytes);
    EXPECT_FALSE(copy.whole);
    EXPECT_EQ(copy.values, log.after.back());
}

// The key's time counts only while no value was recorded after it; records of
// other kinds leave it be, and a time of another size is no time.
TEST(SafetyCopyCodec, TheKeyTimeHoldsOnlyAsTheLastValueRecord) {
    const Log log;
    const std::uint64_t time = 0x01DC6B2E12345678;
    std::string timed = log.bytes;
    AppendKeyTime(timed, time);
    std::string setAfter = timed, deleteAfter = timed, retimed = timed;
    AppendSetValue(setAfter, "VNT_1", "0,1,");
    AppendDeleteValue(deleteAfter, "VNS_1");
    AppendKeyTime(retimed, time + 1);
    const struct {
        const char* copy;
        std::string bytes;
        bool timed;
        std::uint64_t time;
    } cases[] = {
        {"without a time", log.bytes, false, 0},
        {"a time last", timed, true, time},
        {"a value set after it", setAfter, false, 0},
        {"a value deleted after it", deleteAfter, false, 0},
        {"a later time after it", retimed, true, time + 1},
        {"a record of another kind after it", timed + RecordOfKind(9, "x", "y"), true, time},
        {"a time of 7 bytes", log.bytes + RecordOfKind(3, "", std::string(7, '\1')), false, 0},
    };
    for (const auto& [copy, bytes, expectTimed, expectTime] : cases) {
        const ReplayedCopy replayed = ReplayCopy(bytes);
        EXPECT_TRUE(replayed.whole) << copy;
        EXPECT_EQ(replayed.timed, expectTimed) << copy;
        if (expectTimed) {
            EXPECT_EQ(replayed.keyTime, expectTime) << copy;
        }
    }
    EXPECT_EQ(ReplayCopy(timed).values, log.after.back()) << "a time changes no value";
}
