/*
 * Tests the catalogue's byte layout: Encoded writes entries and DecodeEntries reads them. Each
 * entry is a 12-byte head followed by the path bytes and then the date bytes. Decoding either
 * takes a whole buffer or takes nothing of it.
 */
#include "backup/backup_entry.h"

#include "entry_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string kPath = "C:\\A";
const std::string kDate = "5:12:2026 9:7";
// Type 0 and state 0, the all-zero case that the byte tests change one field at a time.
const BackupEntry kHiddenFolder = {kPath, kDate, 0, 0};
const Bytes kHiddenFolderBytes = {0x04, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 'C',  ':',  '\\', 'A',  '5',  ':',  '1',  '2',
                                  ':',  '2',  '0',  '2',  '6',  ' ',  '9',  ':',  '7'};

std::vector<BackupEntry> Decoded(const Bytes& content, bool& accepted) {
    // Seeded with a stray entry: a result equal to the expected list shows that decoding replaces
    // earlier contents, and an empty result shows that a refusal clears them.
    std::vector<BackupEntry> entries = {{"left over", "", 1, 1}};
    accepted = DecodeEntries(content.data(), content.size(), entries);
    return entries;
}
} // namespace

TEST(BackupEntries, OneItemByteForByte) {
    struct Case {
        int type, state;
        unsigned char typeByte, stateByte;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {7, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", state " + std::to_string(c.state));
        Bytes expected = kHiddenFolderBytes;
        expected[8] = c.stateByte; // the state byte comes first
        expected[9] = c.typeByte;
        EXPECT_EQ(Encoded({{kPath, kDate, c.type, c.state}}), expected);
    }
}

TEST(BackupEntries, RoundTrip) {
    const std::vector<BackupEntry> catalogues[] = {
        {},
        {kHiddenFolder},
        {kHiddenFolder,
         {"D:\\Caf\xE9\\\xC4\xD6\xDC \xFF\x80", kDate, 1, 1}, // bytes above 127
         {"E:\\no date", "", 0, 1},
         {std::string(499, 'p'), std::string(99, 'd'), 1, 0},
         {"", "", 0, 0}},
    };
    for (const std::vector<BackupEntry>& entries : catalogues) {
        bool accepted = false;
        const Bytes content = Encoded(entries);
        EXPECT_EQ(Decoded(content, accepted), entries);
        EXPECT_TRUE(accepted);
    }
}

TEST(BackupEntries, TheStateByteReadsAsFoundTheTypeAsFileOrFolderReservedBytesAreIgnored) {
    struct Case {
        unsigned char stateByte, typeByte, reserved1, reserved2;
        int state, type;
    };
    // The state byte comes back unchanged, 255 as 255, while the type is 1 only for the byte 1, so
    // 2 and 255 read as 0; the two reserved bytes never change the result.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},       {1, 1, 0, 0, 1, 1},       {2, 0, 0, 0, 2, 0},
        {0, 2, 0, 0, 0, 0},       {255, 255, 0, 0, 255, 0}, {1, 1, 0xFF, 0xFF, 1, 1},
        {0, 1, 0xAB, 0x01, 0, 1}, {1, 0, 0x01, 0x00, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.stateByte) << " " << int(c.typeByte) << " "
                                        << int(c.reserved1) << " " << int(c.reserved2));
        bool accepted = false;
        const std::vector<BackupEntry> entries =
            Decoded(Head(4, 13, c.stateByte, c.typeByte, c.reserved1, c.reserved2) + kPath + kDate,
                    accepted);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(entries, (std::vector<BackupEntry>{{kPath, kDate, c.type, c.state}}));
    }
}

TEST(BackupEntries, WritesNoFieldLongerThanARecordHolds) {
    bool accepted = false;
    // A longer path is cut to 499 bytes and a longer date to 99 bytes, and the cut record still
    // reads back.
    EXPECT_EQ(Decoded(Encoded({{std::string(600, 'p'), std::string(150, 'd'), 1, 1}}), accepted),
              (std::vector<BackupEntry>{{std::string(499, 'p'), std::string(99, 'd'), 1, 1}}));
    EXPECT_TRUE(accepted);
}

// Every case follows a good entry: nothing of the content is taken.
TEST(BackupEntries, MalformedContentIsRefusedAsAWhole) {
    struct Case {
        const char* name;
        Bytes tail;
    };
    const Case cases[] = {
        {"path of 500 bytes", Head(500, 0) + std::string(500, 'p')},
        {"date of 100 bytes", Head(0, 100) + std::string(100, 'd')},
        {"head of 11 bytes", Bytes(kHiddenFolderBytes.begin(), kHiddenFolderBytes.begin() + 11)},
        {"head of 1 byte", Bytes{0}},
        {"date one byte short", Head(4, 13) + kPath + "5:12:2026 9:"},
        {"path one byte short", Head(4, 0) + "C:\\"},
        {"no fields at all", Head(4, 13)},
        {"path length wrapping 12 + path", Head(0xFFFFFFF4, 0) + std::string(16, 'p')},
        {"date length wrapping 12 + path + date",
         Head(4, 0xFFFFFFF0) + kPath + std::string(16, 'd')},
        {"both lengths 0xFFFFFFFF", Head(0xFFFFFFFF, 0xFFFFFFFF) + std::string(64, 'x')},
        {"path length with a high byte", Head(0x01000004, 13) + kPath + kDate},
        {"date length with a high byte", Head(4, 0x0100000D) + kPath + kDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool accepted = true;
        // The good entry at the front must be dropped too: a bad tail refuses the whole buffer.
        EXPECT_TRUE(Decoded(kHiddenFolderBytes + c.tail, accepted).empty());
        EXPECT_FALSE(accepted);
    }
}

TEST(BackupEntries, AtMostAMillionEntries) {
    for (size_t count : {kMaxEntryCount, kMaxEntryCount + 1}) {
        bool accepted = false;
        // Twelve zero bytes decode as one entry with an empty path and date, so count * 12 zero
        // bytes is count entries.
        const std::vector<BackupEntry> entries = Decoded(Bytes(count * 12), accepted);
        EXPECT_EQ(accepted, count == kMaxEntryCount);
        EXPECT_EQ(entries.size(), accepted ? count : 0u);
    }
}
