/*
 * Tests the backup image, a zlib stream of the encoded catalogue. MakeBackupImage writes the
 * stream and ReadBackupImage reads it. The test builds streams with its own deflate helper to show
 * three things: the writer matches zlib's one-shot default output, the reader takes any valid zlib
 * stream, and both sides hold to the same limits on entry count and uncompressed length.
 */
#include "backup/backup_image.h"
#include "backup/compression.h"

#include "entry_bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

const BackupEntry kHiddenFolder = {"C:\\A", "5:12:2026 9:7", 0, 0};

Bytes Of(const ByteBuffer& buffer) { return Bytes(buffer.data(), buffer.data() + buffer.length()); }

// A stream of the content made with any zlib parameters.
Bytes Deflated(const Bytes& content, int level = 6, int windowBits = 15, int memLevel = 8,
               int strategy = Z_DEFAULT_STRATEGY, uLong room = 0) {
    z_stream deflater = {};
    EXPECT_EQ(deflateInit2(&deflater, level, Z_DEFLATED, windowBits, memLevel, strategy), Z_OK);
    // With room 0 the buffer is zlib's worst-case bound; a caller that knows the output is small
    // can pass a fixed room instead.
    Bytes stream(room != 0 ? room : deflateBound(&deflater, content.size()));
    deflater.next_in = const_cast<Bytef*>(content.data());
    deflater.avail_in = static_cast<uInt>(content.size());
    deflater.next_out = stream.data();
    deflater.avail_out = static_cast<uInt>(stream.size());
    // A single Z_FINISH call must end the stream, so the buffer has to hold all the output.
    EXPECT_EQ(deflate(&deflater, Z_FINISH), Z_STREAM_END);
    stream.resize(deflater.total_out);
    deflateEnd(&deflater);
    return stream;
}

// Items whose paths deflate packs poorly: their image is far over 8192 bytes.
std::vector<BackupEntry> VariedItems(int count) {
    // A fixed seed keeps the random paths, and so the expected stream, the same on every run.
    std::mt19937 generator(11);
    std::vector<BackupEntry> entries;
    for (int i = 0; i < count; ++i) {
        std::string path = "C:\\Users\\";
        for (int j = 0; j < 24; ++j) path += static_cast<char>('A' + generator() % 26);
        entries.push_back({path,
                           std::to_string(i % 28 + 1) + ":3:2026 10:" + std::to_string(i % 60),
                           i % 2, i % 3 == 0});
    }
    return entries;
}

// Items that pack far beyond 8:1: their image is small, their content is not.
std::vector<BackupEntry> RepeatedItems(int count) {
    return std::vector<BackupEntry>(count, {"C:\\Users\\Alice\\Caf\xE9", "5:12:2026 9:7", 1, 0});
}

std::vector<BackupEntry> Read(const Bytes& file, bool& accepted) {
    // Seeded with a stray entry, so a refusal must visibly clear the output and a success must
    // replace it.
    std::vector<BackupEntry> entries = {{"left over", "", 1, 1}};
    accepted = ReadBackupImage(file.data(), file.size(), entries);
    return entries;
}

} // namespace

TEST(BackupImage, EmptyCatalogueIsTheEmptyStream) {
    ByteBuffer image;
    ASSERT_TRUE(MakeBackupImage(BackupContent(), image));
    // The empty content compresses to this one fixed stream, and reading that stream back gives no
    // entries and is accepted.
    EXPECT_EQ(Of(image), (Bytes{0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    bool accepted = false;
    EXPECT_TRUE(Read(Of(image), accepted).empty());
    EXPECT_TRUE(accepted);
}

// The image is the one stream zlib makes at its default level (6) of the content,
// whichever way its passes ran, and it reads back.
TEST(BackupImage, IsOneDefaultStreamOfTheContent) {
    const std::vector<BackupEntry> catalogues[] = {
        {kHiddenFolder},
        {kHiddenFolder, {"D:\\\xC4\xD6\xDC\xFF", "1:1:2027 0:0", 1, 1}},
        VariedItems(3000),
        RepeatedItems(3000)};
    for (const std::vector<BackupEntry>& entries : catalogues) {
        SCOPED_TRACE(std::to_string(entries.size()) + " items");
        ByteBuffer image;
        ASSERT_TRUE(MakeBackupImage(BackupContent(entries), image));
        // Deflated with its defaults is level 6, window bits 15, memory level 8 and the default
        // strategy; the 3000-item catalogues are large enough to need more than one pass of the
        // writer.
        EXPECT_EQ(Of(image), Deflated(Encoded(entries)));
        bool accepted = false;
        EXPECT_EQ(Read(Of(image), accepted), entries);
        EXPECT_TRUE(accepted);
    }
}

TEST(BackupImage, ReadsStreamsMadeWithOtherParameters) {
    struct Case {
        int level, windowBits, memLevel, strategy;
    };
    // Stored blocks, other window sizes and the other strategies all make valid zlib streams; the
    // reader has to accept every one of them.
    const Case cases[] = {
        {0, 15, 8, Z_DEFAULT_STRATEGY},
        {1, 15, 8, Z_DEFAULT_STRATEGY},
        {9, 15, 9, Z_DEFAULT_STRATEGY},
        {6, 15, 1, Z_DEFAULT_STRATEGY},
        {6, 9, 8, Z_DEFAULT_STRATEGY},
        {9, 15, 8, Z_FILTERED},
        {1, 15, 8, Z_HUFFMAN_ONLY},
        {6, 15, 8, Z_RLE},
        {6, 15, 8, Z_FIXED},
    };
    std::vector<BackupEntry> entries = VariedItems(500);
    entries.push_back({"D:\\\xC4\xD6\xDC\xFF", "1:1:2027 0:0", 1, 1});
    const Bytes content = Encoded(entries);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << ", window bits " << c.windowBits << ", memory level "
                     << c.memLevel << ", strategy " << c.strategy);
        bool accepted = false;
        EXPECT_EQ(Read(Deflated(content, c.level, c.windowBits, c.memLevel, c.strategy), accepted),
                  entries);
        EXPECT_TRUE(accepted);
    }
}

TEST(BackupImage, RefusesAnythingButOneCompleteValidStream) {
    const Bytes good = Deflated(Encoded({kHiddenFolder}));
    const Bytes example = Encoded({kHiddenFolder});
    Bytes badCheckSum = good;
    // Flipping one bit of the stream's final byte, part of its Adler-32 trailer, must fail the
    // check.
    badCheckSum.back() ^= 1;
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"empty file", {}},
        {"not zlib", {'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0, 0, 0}},
        {"gzip", Deflated(example, 6, 15 + 16)},
        {"raw deflate", Deflated(example, 6, -15)},
        {"last byte cut", Bytes(good.begin(), good.end() - 1)},
        {"check sum cut", Bytes(good.begin(), good.end() - 4)},
        {"header only", Bytes(good.begin(), good.begin() + 2)},
        {"bad check sum", badCheckSum},
        {"byte after the stream", good + Bytes{0}},
        {"path of 500 bytes", Deflated(example + Head(500, 0) + std::string(500, 'p'))},
        {"date of 100 bytes", Deflated(Head(0, 100) + std::string(100, 'd'))},
        {"head of 11 bytes", Deflated(Bytes(example.begin(), example.begin() + 11))},
        {"fields past the end", Deflated(Head(4, 13) + "C:\\A5:12:2026 9:")},
        {"lengths wrapping on 32 bits", Deflated(Head(0xFFFFFFF4, 0xC) + std::string(64, 'x'))},
        // A file of about 65 KB that opens into just over the cap.
        {"over the cap",
         Deflated(Bytes(kMaxUncompressedLength + 1), 9, 15, 9, Z_DEFAULT_STRATEGY, 1 << 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool accepted = true;
        EXPECT_TRUE(Read(c.file, accepted).empty());
        EXPECT_FALSE(accepted);
    }
}

// Content up to what a restore accepts is written; one entry more, or one byte
// longer, and nothing is.
TEST(BackupImage, WritesNothingItCouldNotRead) {
    // Longest entries, then one whose path makes the content `extra` bytes longer
    // than the limit. Each catalogue is made only when its case runs: they are
    // large.
    const auto fullest = [](std::size_t extra) {
        // The head plus the longest path and date, 12 + 499 + 99 = 610 bytes.
        constexpr std::size_t kLongestEntry = 12 + 499 + 99;
        std::vector<BackupEntry> entries(kMaxUncompressedLength / kLongestEntry,
                                         {std::string(499, 'p'), std::string(99, 'd'), 1, 1});
        // A last entry with an empty date whose path fills what the full entries leave, so the
        // content ends exactly at the limit, or extra bytes past it.
        const std::size_t rest = kMaxUncompressedLength % kLongestEntry - 12 + extra;
        entries.push_back({std::string(rest, 'p'), "", 0, 0});
        return entries;
    };
    struct Case {
        const char* name;
        std::function<std::vector<BackupEntry>()> catalogue;
        bool restorable;
    };
    const Case cases[] = {
        {"the most entries", [] { return std::vector<BackupEntry>(kMaxEntryCount); }, true},
        {"one entry more", [] { return std::vector<BackupEntry>(kMaxEntryCount + 1); }, false},
        {"the longest content", [&] { return fullest(0); }, true},
        {"one byte longer", [&] { return fullest(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BackupEntry> entries = c.catalogue();
        const BackupContent content(entries);
        EXPECT_EQ(content.Restorable(), c.restorable);
        EXPECT_LE(content.bytes().size(), kMaxUncompressedLength); // laid out no further
        ByteBuffer image;
        // Fills the image first, so a refused catalogue is seen to leave it empty rather than keep
        // the earlier bytes.
        ASSERT_TRUE(MakeBackupImage(BackupContent(std::vector<BackupEntry>{kHiddenFolder}), image));
        EXPECT_EQ(MakeBackupImage(content, image), c.restorable);
        if (!c.restorable) {
            EXPECT_EQ(image.length(), 0u);
            continue;
        }
        std::vector<BackupEntry> restored;
        // A catalogue that was written must read back with every entry.
        EXPECT_TRUE(ReadBackupImage(image.data(), image.length(), restored));
        EXPECT_EQ(restored.size(), entries.size());
    }
}
