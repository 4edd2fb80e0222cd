#include "backup/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

namespace {
// The room a buffer offers first when its caller offers none: never less than
// this.
constexpr uint32_t kFirstRoom = 8192;
// Decompression cannot know the content's length before it has run. Catalogue
// content packs about 4.7:1 at the default level, so a first room of eight times
// the stream lets nearly every backup decompress in one pass.
constexpr uint32_t kContentPerStreamByte = 8;
// Output that is only being measured goes through this when the caller's room is
// smaller (or absent: zlib needs somewhere to write).
constexpr uInt kScratchSize = 4096;

struct Room {
    unsigned char* data;
    uInt size;
};

// The caller's room for the first pass; scratch when it offers none.
Room FirstRoom(unsigned char* dest, uint32_t offered, unsigned char* scratch) {
    if (dest != nullptr && offered > 0) return {dest, offered};
    return {scratch, kScratchSize};
}

// Every pass writes the room from its start again, so a stream that does not fit
// runs to its end through the same room and only its length is kept. Passes after
// the first write nothing the caller keeps, so a short room gives way to scratch.
void NextRoom(Room& room, unsigned char* scratch) {
    if (room.size < kScratchSize) room = {scratch, kScratchSize};
}

int InflateSized(unsigned char* dest, uint32_t* destLength, const unsigned char* source,
                 uint32_t sourceLength, uint32_t limit) {
    z_stream stream = {};
    stream.next_in = source;
    stream.avail_in = sourceLength;
    int result = inflateInit(&stream);
    if (result != Z_OK) return result;

    unsigned char scratch[kScratchSize];
    const uint32_t offered = dest != nullptr ? *destLength : 0;
    Room room = FirstRoom(dest, offered, scratch);
    uint64_t produced = 0;
    for (;;) {
        stream.next_out = room.data;
        stream.avail_out = room.size;
        result = inflate(&stream, Z_FINISH);
        produced += room.size - stream.avail_out;
        if (produced > limit) {
            result = Z_MEM_ERROR;
            break;
        }
        if (result == Z_STREAM_END) {
            // A backup is exactly one stream: bytes after it mean a damaged file.
            result = stream.avail_in == 0 ? Z_OK : Z_DATA_ERROR;
            break;
        }
        if (result == Z_NEED_DICT) result = Z_DATA_ERROR;
        if (result != Z_BUF_ERROR && result != Z_OK) break;
        // An unfinished stream: with the room full, more content is to come; with
        // room left, the input ended before the stream did.
        if (stream.avail_out != 0) {
            result = Z_DATA_ERROR;
            break;
        }
        NextRoom(room, scratch);
    }
    const int ended = inflateEnd(&stream);
    if (result != Z_OK) return result;
    if (ended != Z_OK) return ended;
    *destLength = static_cast<uint32_t>(produced);
    return produced > offered ? Z_BUF_ERROR : Z_OK;
}

int UncompressCapped(unsigned char* dest, uint32_t* destLength, const unsigned char* source,
                     uint32_t sourceLength) {
    return InflateSized(dest, destLength, source, sourceLength, kMaxUncompressedLength);
}

using SizedCall = int (*)(unsigned char*, uint32_t*, const unsigned char*, uint32_t);

// At most two passes: the first measures when its room is short, the second has
// exactly the measured room.
bool RunSized(ByteBuffer& output, SizedCall call, const unsigned char* input, uint32_t inputLength,
              uint32_t firstRoom) {
    if (output.length() == 0) {
        if (!output.Grow(firstRoom)) return false;
        output.SetLength(firstRoom);
    }
    uint32_t length = output.length();
    int result = call(output.data(), &length, input, inputLength);
    if (result == Z_BUF_ERROR) {
        if (!output.Grow(length)) return false;
        result = call(output.data(), &length, input, inputLength);
    }
    // Nothing of a failed run counts as output.
    output.SetLength(result == Z_OK ? length : 0);
    return result == Z_OK;
}

uint32_t FirstCompressRoom(uint32_t inputLength) {
    // The most a default stream of this input can take, so one pass always does.
    const uint64_t bound = compressBound(inputLength);
    if (bound < inputLength || bound > UINT32_MAX) return kFirstRoom; // wrapped
    return std::max<uint32_t>(kFirstRoom, static_cast<uint32_t>(bound));
}

uint32_t FirstUncompressRoom(uint32_t inputLength) {
    const uint64_t guess = static_cast<uint64_t>(inputLength) * kContentPerStreamByte;
    return static_cast<uint32_t>(
        std::max<uint64_t>(kFirstRoom, std::min<uint64_t>(guess, kMaxUncompressedLength)));
}
} // namespace

int compressSized(unsigned char* dest, uint32_t* destLength, const unsigned char* source,
                  uint32_t sourceLength) {
    z_stream stream = {};
    stream.next_in = source;
    stream.avail_in = sourceLength;
    int result = deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    if (result != Z_OK) return result;

    unsigned char scratch[kScratchSize];
    const uint32_t offered = dest != nullptr ? *destLength : 0;
    Room room = FirstRoom(dest, offered, scratch);
    uint64_t produced = 0;
    for (;;) {
        stream.next_out = room.data;
        stream.avail_out = room.size;
        // With all the input given, Z_OK means the room is full and more follows.
        result = deflate(&stream, Z_FINISH);
        produced += room.size - stream.avail_out;
        if (result != Z_OK) break;
        NextRoom(room, scratch);
    }
    if (result == Z_STREAM_END) result = produced > UINT32_MAX ? Z_MEM_ERROR : Z_OK;
    const int ended = deflateEnd(&stream);
    if (result != Z_OK) return result;
    if (ended != Z_OK) return ended;
    *destLength = static_cast<uint32_t>(produced);
    return produced > offered ? Z_BUF_ERROR : Z_OK;
}

int uncompressSized(unsigned char* dest, uint32_t* destLength, const unsigned char* source,
                    uint32_t sourceLength) {
    return InflateSized(dest, destLength, source, sourceLength, UINT32_MAX);
}

bool CompressBuffer(ByteBuffer& output, const unsigned char* input, uint32_t inputLength) {
    return RunSized(output, compressSized, input, inputLength, FirstCompressRoom(inputLength));
}

bool CompressBuffer(ByteBuffer& output, const ByteBuffer& input) {
    return CompressBuffer(output, input.data(), input.length());
}

bool UncompressBuffer(ByteBuffer& output, const unsigned char* input, uint32_t inputLength) {
    return RunSized(output, UncompressCapped, input, inputLength, FirstUncompressRoom(inputLength));
}

bool UncompressBuffer(ByteBuffer& output, const ByteBuffer& input) {
    return UncompressBuffer(output, input.data(), input.length());
}
