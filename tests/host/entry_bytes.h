// For the backup codec's tests: content written by hand byte by byte, the
// content the codec lays out, and entries printed readably.
#pragma once

#include "backup/backup_entry.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// The 12-byte head of an entry: two little-endian lengths, the state and type
// bytes and the two reserved bytes.
inline Bytes Head(uint32_t pathLength, uint32_t dateLength, unsigned char state = 0,
                  unsigned char type = 0, unsigned char reserved1 = 0,
                  unsigned char reserved2 = 0) {
    Bytes head;
    for (uint32_t length : {pathLength, dateLength})
        for (int shift = 0; shift < 32; shift += 8)
            head.push_back(static_cast<unsigned char>(length >> shift));
    head.insert(head.end(), {state, type, reserved1, reserved2});
    return head;
}

inline Bytes operator+(Bytes bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

inline Bytes operator+(Bytes bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// The content the codec lays out for these entries.
inline Bytes Encoded(const std::vector<BackupEntry>& entries) {
    return BackupContent(entries).bytes();
}

// Entries as gtest prints them in a failure.
inline void PrintTo(const BackupEntry& entry, std::ostream* out) {
    *out << "{\"" << entry.path << "\", \"" << entry.date << "\", type " << entry.type << ", state "
         << entry.state << "}";
}
