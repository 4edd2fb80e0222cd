/*
 * BackupContent lays out entries in the format the header describes, appending each entry's
 * 12-byte head, path and date to one growing byte vector. DecodeEntries walks such bytes from the
 * start and checks each head before it trusts the lengths in it. The header's constructor calls
 * Reserve once with the summed field sizes, then Append for each item, so appending within the
 * limit never reallocates. Both sides share the path, date and count limits, so anything Append
 * writes, DecodeEntries accepts.
 */
#include "backup/backup_entry.h"

#include "catalogue/item_record.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr std::size_t kHeadLength = 12;

void PutLength(unsigned char* at, std::size_t length) {
    // Writes the low 32 bits of length into four bytes, least significant byte first: 300 (0x12C)
    // becomes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) *at++ = static_cast<unsigned char>(length >> shift);
}

uint32_t GetLength(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}
} // namespace

void BackupContent::Reserve(std::size_t entryCount, std::size_t fieldBytes) {
    // Summed in 64 bits so that a huge entry count cannot wrap a 32-bit size_t. The reservation is
    // then capped at the limit, since Append never lays out more than that.
    const uint64_t wanted =
        uint64_t{m_bytes.size()} + uint64_t{entryCount} * kHeadLength + fieldBytes;
    m_bytes.reserve(static_cast<std::size_t>(std::min<uint64_t>(wanted, kMaxUncompressedLength)));
}

void BackupContent::Append(const std::string& path, const std::string& date, int type, int state) {
    const std::size_t pathLength = std::min(path.size(), kMaxEntryPathLength);
    const std::size_t dateLength = std::min(date.size(), kMaxEntryDateLength);
    // Once set, m_tooLarge stays set and every later Append returns at once. The subtraction
    // cannot wrap, because an entry is added only when it fits, so m_bytes never passes the limit.
    // With 100 bytes left, an entry of 12 + 80 + 10 = 102 bytes sets the flag.
    m_tooLarge = m_tooLarge || m_entryCount == kMaxEntryCount ||
                 kMaxUncompressedLength - m_bytes.size() < kHeadLength + pathLength + dateLength;
    if (m_tooLarge) return;
    unsigned char head[kHeadLength] = {};
    PutLength(head, pathLength);
    PutLength(head + 4, dateLength);
    // Any non-zero state or type becomes 1, so Append only ever writes 0 or 1 into the flag bytes.
    head[8] = state != 0 ? 1 : 0;
    head[9] = type != 0 ? 1 : 0; // bytes 10 and 11 are reserved: zero
    // Appended as ranges, so that nothing is written twice.
    m_bytes.insert(m_bytes.end(), head, head + kHeadLength);
    m_bytes.insert(m_bytes.end(), path.begin(), path.begin() + pathLength);
    m_bytes.insert(m_bytes.end(), date.begin(), date.begin() + dateLength);
    ++m_entryCount;
}

bool DecodeEntries(const unsigned char* content, std::size_t length,
                   std::vector<BackupEntry>& entries) {
    entries.clear();
    std::vector<BackupEntry> decoded;
    std::size_t position = 0;
    while (position < length) {
        // A trailing fragment shorter than a head, or bytes still left after the entry-count limit
        // is reached, fails the whole decode.
        if (length - position < kHeadLength || decoded.size() == kMaxEntryCount) return false;
        const unsigned char* head = content + position;
        const uint32_t pathLength = GetLength(head);
        const uint32_t dateLength = GetLength(head + 4);
        // Checked one by one before they are added, so that no sum can wrap.
        if (pathLength > kMaxEntryPathLength || dateLength > kMaxEntryDateLength) return false;
        position += kHeadLength;
        // The lengths are at most 499 and 99 here, so their sum cannot wrap. length - position
        // cannot wrap either, because position never passes length.
        if (length - position < pathLength + dateLength) return false;

        BackupEntry entry;
        entry.state = head[8]; // as found: a restore takes only 0 and 1
        // Only a byte of 1 reads as a file; 0, 2 or any other value reads as a folder.
        entry.type = head[9] == 1 ? ItemFile : ItemFolder;
        const char* fields = reinterpret_cast<const char*>(content + position);
        entry.path.assign(fields, pathLength);
        entry.date.assign(fields + pathLength, dateLength);
        decoded.push_back(std::move(entry));
        position += pathLength + dateLength;
    }
    // entries is set only once every entry has decoded, so after any failure it stays as cleared
    // above.
    entries = std::move(decoded);
    return true;
}
