#include "backup/backup_entry.h"

#include "catalogue/item_record.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr std::size_t kHeadLength = 12;

void PutLength(std::vector<unsigned char>& content, std::size_t length) {
    for (int shift = 0; shift < 32; shift += 8)
        content.push_back(static_cast<unsigned char>(length >> shift));
}

uint32_t GetLength(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}
} // namespace

std::vector<unsigned char> EncodeEntries(const std::vector<BackupEntry>& entries) {
    std::size_t total = 0;
    for (const BackupEntry& entry : entries)
        total += kHeadLength + std::min(entry.path.size(), kMaxEntryPathLength) +
                 std::min(entry.date.size(), kMaxEntryDateLength);
    std::vector<unsigned char> content;
    content.reserve(total);
    for (const BackupEntry& entry : entries) {
        const std::size_t pathLength = std::min(entry.path.size(), kMaxEntryPathLength);
        const std::size_t dateLength = std::min(entry.date.size(), kMaxEntryDateLength);
        PutLength(content, pathLength);
        PutLength(content, dateLength);
        content.push_back(entry.state != 0 ? 1 : 0);
        content.push_back(entry.type != 0 ? 1 : 0);
        content.push_back(0);
        content.push_back(0);
        content.insert(content.end(), entry.path.begin(), entry.path.begin() + pathLength);
        content.insert(content.end(), entry.date.begin(), entry.date.begin() + dateLength);
    }
    return content;
}

bool DecodeEntries(const unsigned char* content, std::size_t length,
                   std::vector<BackupEntry>& entries) {
    entries.clear();
    std::vector<BackupEntry> decoded;
    std::size_t position = 0;
    while (position < length) {
        if (length - position < kHeadLength || decoded.size() == kMaxEntryCount) return false;
        const unsigned char* head = content + position;
        const uint32_t pathLength = GetLength(head);
        const uint32_t dateLength = GetLength(head + 4);
        // Checked one by one before they are added, so that no sum can wrap.
        if (pathLength > kMaxEntryPathLength || dateLength > kMaxEntryDateLength) return false;
        position += kHeadLength;
        if (length - position < pathLength + dateLength) return false;

        BackupEntry entry;
        entry.state = head[8] == 1 ? ItemShown : ItemHidden;
        entry.type = head[9] == 1 ? ItemFile : ItemFolder;
        const char* fields = reinterpret_cast<const char*>(content + position);
        entry.path.assign(fields, pathLength);
        entry.date.assign(fields + pathLength, dateLength);
        decoded.push_back(std::move(entry));
        position += pathLength + dateLength;
    }
    entries = std::move(decoded);
    return true;
}
