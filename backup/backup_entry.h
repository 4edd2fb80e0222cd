// The content of a backup file: one entry per catalogued item, in list order,
// laid back to back with no count, separator or terminator. An entry is
//   offset 0   u32 LE  path length
//          4   u32 LE  date length
//          8   u8      1 = shown, 0 = hidden
//          9   u8      1 = file, 0 = folder
//         10   2 bytes reserved (written as zero, never read)
//         12           the path (ANSI, plain), then the date text; no terminators.
#pragma once

#include "backup/compression.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct BackupEntry {
    std::string path;
    std::string date;
    int type = 0;  // ItemFolder or ItemFile
    int state = 0; // ItemHidden or ItemShown; when decoded, the byte as found
};

inline bool operator==(const BackupEntry& a, const BackupEntry& b) {
    return a.path == b.path && a.date == b.date && a.type == b.type && a.state == b.state;
}
inline bool operator!=(const BackupEntry& a, const BackupEntry& b) { return !(a == b); }

// The longest fields a catalogue record holds, and so the longest an entry may
// carry.
constexpr std::size_t kMaxEntryPathLength = 499;
constexpr std::size_t kMaxEntryDateLength = 99;
// Record numbers have at most six digits, so a catalogue stores at most a million
// items; more entries than that cannot come from a backup of one, and refusing
// them bounds the memory the decoded entries take.
constexpr std::size_t kMaxEntryCount = 1000000;

// The content of a backup, laid out one entry after another. The flag bytes are 1
// exactly for a non-zero type or state. Paths and dates longer than a record holds
// are cut to that length, so that whatever is written reads back. Content that a
// restore would refuse (longer than kMaxUncompressedLength, or more than
// kMaxEntryCount entries) is not laid out past that point, so that a huge
// catalogue costs no more memory than the limit: Restorable() says false.
class BackupContent {
public:
    BackupContent() = default;
    // The content for these items, in their order: entries, or anything else with
    // a path, a date, a type and a state, held directly or by unique_ptr.
    template <typename Items> explicit BackupContent(const Items& items) {
        std::size_t fieldBytes = 0;
        for (const auto& item : items)
            fieldBytes += Fields(item).path.size() + Fields(item).date.size();
        Reserve(items.size(), fieldBytes);
        for (const auto& item : items)
            Append(Fields(item).path, Fields(item).date, Fields(item).type, Fields(item).state);
    }

    const std::vector<unsigned char>& bytes() const { return m_bytes; }
    bool Restorable() const { return !m_tooLarge; }

private:
    template <typename Item> static const Item& Fields(const Item& item) { return item; }
    template <typename Item> static const Item& Fields(const std::unique_ptr<Item>& item) {
        return *item;
    }
    // Room for `entryCount` more entries whose paths and dates take `fieldBytes`
    // together, so that appending them never moves the content.
    void Reserve(std::size_t entryCount, std::size_t fieldBytes);
    void Append(const std::string& path, const std::string& date, int type, int state);

    std::vector<unsigned char> m_bytes;
    std::size_t m_entryCount = 0;
    bool m_tooLarge = false;
};

// Reads content back: the state is byte 8 as found (a restore takes only 0 and 1);
// byte 9 equal to 1 reads as a file, any other value as a folder. Content that holds an entry whose
// path or date is longer than a record holds, whose head or fields run past the
// end, or more than kMaxEntryCount entries is refused as a whole: false, and
// `entries` empty. Empty content is zero entries.
bool DecodeEntries(const unsigned char* content, std::size_t length,
                   std::vector<BackupEntry>& entries);
