#include "backup/compression.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<unsigned char>;

// Bytes that deflate cannot pack: their stream is longer than they are.
Bytes Noise(size_t length) {
    std::mt19937 generator(7);
    Bytes bytes(length);
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(generator());
    return bytes;
}

// Bytes that deflate packs far beyond 8:1.
Bytes Repeated(size_t length) {
    const std::string pattern = "C:\\Users\\Alice\\Folder\\";
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<unsigned char>(pattern[i % pattern.size()]);
    return bytes;
}

// The stream zlib's own one-shot call makes at level 6, the level that
// Z_DEFAULT_COMPRESSION stands for.
Bytes Level6(const Bytes& content, uLongf room = 0) {
    uLongf length = room != 0 ? room : compressBound(content.size());
    Bytes stream(length);
    EXPECT_EQ(compress2(stream.data(), &length, content.data(), content.size(), 6), Z_OK);
    stream.resize(length);
    return stream;
}

Bytes Of(const ByteBuffer& buffer) { return Bytes(buffer.data(), buffer.data() + buffer.length()); }

// A damaged or foreign stream of the content, by name.
Bytes Damaged(const std::string& how, const Bytes& content) {
    Bytes stream = Level6(content);
    if (how == "empty") return {};
    if (how == "not zlib") return {'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0};
    if (how == "header only") return {0x78, 0x9C};
    if (how == "last byte cut") stream.pop_back();
    if (how == "check sum cut") stream.resize(stream.size() - 4);
    if (how == "half") stream.resize(stream.size() / 2);
    if (how == "bad check sum") stream.back() ^= 1;
    if (how == "byte after the stream") stream.push_back(0);
    if (how == "two streams") {
        const Bytes first = stream;
        stream.insert(stream.end(), first.begin(), first.end());
    }
    if (how == "preset dictionary") {
        z_stream deflater = {};
        EXPECT_EQ(deflateInit(&deflater, Z_DEFAULT_COMPRESSION), Z_OK);
        Bytes dictionary = Repeated(64);
        EXPECT_EQ(deflateSetDictionary(&deflater, dictionary.data(), dictionary.size()), Z_OK);
        stream.assign(deflateBound(&deflater, content.size()), 0);
        deflater.next_in = const_cast<Bytef*>(content.data());
        deflater.avail_in = content.size();
        deflater.next_out = stream.data();
        deflater.avail_out = stream.size();
        EXPECT_EQ(deflate(&deflater, Z_FINISH), Z_STREAM_END);
        stream.resize(deflater.total_out);
        deflateEnd(&deflater);
    }
    return stream;
}

const char* const kDamages[] = {
    "empty", "not zlib",      "header only",           "last byte cut", "check sum cut",
    "half",  "bad check sum", "byte after the stream", "two streams",   "preset dictionary"};
} // namespace

TEST(ByteBuffer, GrowsToExactlyTheSizeAskedAndNeverShrinks) {
    ByteBuffer buffer;
    EXPECT_EQ(buffer.data(), nullptr);
    ASSERT_TRUE(buffer.Grow(100));
    EXPECT_EQ(buffer.capacity(), 100u);
    buffer.SetLength(150);
    EXPECT_EQ(buffer.length(), 100u); // never past the block
    const unsigned char* block = buffer.data();
    ASSERT_TRUE(buffer.Grow(60));
    EXPECT_EQ(buffer.data(), block);
    EXPECT_EQ(buffer.capacity(), 100u);
    ASSERT_TRUE(buffer.Grow(101));
    EXPECT_EQ(buffer.capacity(), 101u);
    buffer.Release();
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.length(), 0u);
    EXPECT_EQ(buffer.capacity(), 0u);
}

// Too little room is no failure: the call reports the full length, and exactly
// that room is enough.
TEST(SizedCalls, ShortRoomReportsTheFullLength) {
    const Bytes contents[] = {{}, Repeated(29), Noise(20000), Repeated(100000)};
    for (const Bytes& content : contents) {
        const Bytes stream = Level6(content);
        struct Direction {
            const char* name;
            int (*call)(unsigned char*, uint32_t*, const unsigned char*, uint32_t);
            const Bytes& from;
            const Bytes& to;
        };
        const Direction directions[] = {{"compress", compressSized, content, stream},
                                        {"uncompress", uncompressSized, stream, content}};
        for (const Direction& d : directions) {
            const uint32_t full = static_cast<uint32_t>(d.to.size());
            std::vector<uint32_t> rooms = {0, 1, full, full + 16};
            if (full > 1) rooms.push_back(full - 1);
            for (uint32_t room : rooms) {
                SCOPED_TRACE(std::string(d.name) + " " + std::to_string(content.size()) +
                             " bytes in a room of " + std::to_string(room));
                Bytes dest(room + 1);
                uint32_t length = room;
                const int result = d.call(dest.data(), &length, d.from.data(),
                                          static_cast<uint32_t>(d.from.size()));
                EXPECT_EQ(result, room < full ? Z_BUF_ERROR : Z_OK);
                EXPECT_EQ(length, full);
                if (room >= full) {
                    EXPECT_EQ(Bytes(dest.begin(), dest.begin() + full), d.to);
                }
            }
        }
    }
}

// Content and streams longer than the first room: the measured second pass holds
// exactly the one stream a single zlib call at the default level makes.
TEST(Buffers, LongContentInBothDirections) {
    const Bytes contents[] = {Noise(20000), Repeated(100000)};
    const uint32_t firstRooms[] = {0, 16}; // the buffer's own choice, or a short room
    for (const Bytes& content : contents) {
        for (uint32_t firstRoom : firstRooms) {
            SCOPED_TRACE(std::to_string(content.size()) + " bytes, first room " +
                         std::to_string(firstRoom));
            ByteBuffer stream;
            if (firstRoom != 0) {
                ASSERT_TRUE(stream.Grow(firstRoom));
                stream.SetLength(firstRoom);
            }
            ASSERT_TRUE(
                CompressBuffer(stream, content.data(), static_cast<uint32_t>(content.size())));
            EXPECT_EQ(Of(stream), Level6(content));
            if (firstRoom != 0) {
                EXPECT_EQ(stream.capacity(), stream.length());
            }

            ByteBuffer restored;
            if (firstRoom != 0) {
                ASSERT_TRUE(restored.Grow(firstRoom));
                restored.SetLength(firstRoom);
            }
            ASSERT_TRUE(UncompressBuffer(restored, stream));
            EXPECT_EQ(Of(restored), content);
            if (firstRoom != 0) {
                EXPECT_EQ(restored.capacity(), restored.length());
            }
        }
    }
}

TEST(Buffers, FailedDecompressionCountsNoOutput) {
    const Bytes content = Repeated(20000);
    for (const char* how : kDamages) {
        SCOPED_TRACE(how);
        const Bytes stream = Damaged(how, content);
        Bytes dest(content.size() + 16);
        uint32_t length = static_cast<uint32_t>(dest.size());
        EXPECT_EQ(uncompressSized(dest.data(), &length, stream.data(),
                                  static_cast<uint32_t>(stream.size())),
                  Z_DATA_ERROR);
        EXPECT_EQ(length, dest.size());

        // A fresh buffer, and one that still holds the content of a good run.
        ByteBuffer fresh, used;
        const Bytes good = Level6(content);
        ASSERT_TRUE(UncompressBuffer(used, good.data(), static_cast<uint32_t>(good.size())));
        for (ByteBuffer* output : {&fresh, &used}) {
            EXPECT_FALSE(
                UncompressBuffer(*output, stream.data(), static_cast<uint32_t>(stream.size())));
            EXPECT_EQ(output->length(), 0u);
        }
    }
}

// A small stream that opens into more than the cap is refused before the room for
// it is allocated; the plain call still measures it.
TEST(Buffers, ContentOverTheCapIsRefusedUnallocated) {
    for (uint32_t extra : {0u, 1u}) {
        SCOPED_TRACE(extra);
        const Bytes stream = Level6(Bytes(kMaxUncompressedLength + extra), 1 << 20);
        ASSERT_LT(stream.size(), 1u << 20);

        Bytes dest(8192);
        uint32_t length = static_cast<uint32_t>(dest.size());
        EXPECT_EQ(uncompressSized(dest.data(), &length, stream.data(),
                                  static_cast<uint32_t>(stream.size())),
                  Z_BUF_ERROR);
        EXPECT_EQ(length, kMaxUncompressedLength + extra);

        ByteBuffer output;
        const bool accepted =
            UncompressBuffer(output, stream.data(), static_cast<uint32_t>(stream.size()));
        EXPECT_EQ(accepted, extra == 0);
        EXPECT_EQ(output.length(), extra == 0 ? kMaxUncompressedLength : 0u);
        if (extra != 0) {
            EXPECT_LT(output.capacity(), kMaxUncompressedLength);
        }
    }
}

// The first room is a guess from the stream's length. Over 8 MiB of stream, eight
// times that is more than any content may take: a 32-bit process must not be
// asked for hundreds of megabytes to read a file of tens.
TEST(Buffers, TheFirstRoomForALongStreamStaysWithinTheCap) {
    const Bytes content = Noise(9 << 20);
    const Bytes stream = Level6(content);
    ByteBuffer restored;
    ASSERT_TRUE(UncompressBuffer(restored, stream.data(), static_cast<uint32_t>(stream.size())));
    EXPECT_EQ(Of(restored), content);
    EXPECT_LE(restored.capacity(), kMaxUncompressedLength);
}

// zlib's own bound holds for every stream it makes, at any level, so no backup
// of accepted content is too long to be read back.
TEST(Buffers, EveryStreamOfAcceptedContentIsShortEnoughToRead) {
    EXPECT_LE(compressBound(kMaxUncompressedLength), kMaxCompressedLength);
}
