// The one-shot zlib calls through which backup files are written and read. A call
// whose output does not fit still measures it, so that the caller can allocate
// exactly once more.
#pragma once

#include "backup/byte_buffer.h"

#include <cstdint>

// Compresses source into one zlib stream made as deflateInit at
// Z_DEFAULT_COMPRESSION makes it (it begins 78 9C). *destLength is read as the
// room at dest and written as follows, by the zlib code returned:
//   Z_OK         the stream is at dest, *destLength is its length;
//   Z_BUF_ERROR  it did not fit: dest holds nothing usable, *destLength is the
//                full length the stream needs;
//   other        *destLength is unchanged.
int compressSized(unsigned char* dest, uint32_t* destLength, const unsigned char* source,
                  uint32_t sourceLength);

// The same contract for decompression: on Z_OK the content is at dest, on
// Z_BUF_ERROR *destLength is its full length. Z_DATA_ERROR when source is not
// exactly one complete, valid zlib stream: damaged, cut short, with a wrong
// Adler-32, needing a preset dictionary, or followed by further bytes.
// Z_MEM_ERROR when the content is longer than a 32-bit length can say.
int uncompressSized(unsigned char* dest, uint32_t* destLength, const unsigned char* source,
                    uint32_t sourceLength);

// The longest content UncompressBuffer accepts: 64 MiB. An entry of the catalogue
// takes at most 12 + 499 + 99 = 610 bytes, so this holds 100,000 items with paths
// and dates at their longest, or 800,000 of 80 bytes (a path of about 55
// characters): far more than a catalogue loaded from the registry item by item
// ever holds. The limit is there because deflate packs up to about 1000:1: without
// it a file of a few hundred kilobytes could make the 32-bit program, which holds
// the file, the content and the decoded items at once, ask for gigabytes.
constexpr uint32_t kMaxUncompressedLength = 64u << 20;
// More than any zlib stream of content up to that length takes (zlib's own bound
// adds about 0.03%): a longer file cannot be a backup and is refused unread.
constexpr uint32_t kMaxCompressedLength = kMaxUncompressedLength + kMaxUncompressedLength / 256;

// Compress or decompress the first `length` bytes of the input into the output,
// growing the output as needed. When the output's length is 0 the first pass
// offers a room of the call's own choosing, else the output's length; when that
// is too short, a second pass runs with exactly the measured room. True on
// success, with the output's length the number of bytes produced; false with the
// output's length 0 on any failure (a damaged stream, content longer than
// kMaxUncompressedLength, no memory).
bool CompressBuffer(ByteBuffer& output, const unsigned char* input, uint32_t inputLength);
bool CompressBuffer(ByteBuffer& output, const ByteBuffer& input);
bool UncompressBuffer(ByteBuffer& output, const unsigned char* input, uint32_t inputLength);
bool UncompressBuffer(ByteBuffer& output, const ByteBuffer& input);
