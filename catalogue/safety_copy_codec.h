// The safety copy's file format: a log of the catalogue's registry values, so
// that replaying it gives the values as the program last stored them.
//
//   file   = header record*
//   header = "VNSC" version:u16 0:u16                  (version 1)
//   record = 0xA5 kind:u8 nameLength:u16 dataLength:u32 name data crc:u32
//
// Numbers are little-endian; crc is the CRC-32 of kind through data. Kind 1 sets
// a value (name, data), kind 2 deletes one (name, no data); later records win.
// Kind 3 (no name, 8 bytes of data) records the registry key's last-write time
// (a FILETIME's 100-ns ticks) as it stood when the values replayed so far were
// the key's values; it holds only as the copy's last record, since any value
// recorded after it is newer than that time. A reader skips records of other
// kinds whose checksum holds, so a later version can add kinds without a new
// version (and a reader that predates kind 3 skips it). A record that does not
// check out (a torn tail after a power cut, a damaged byte) is skipped: reading
// goes on at the next 0xA5 whose record checks out, and the copy is reported as
// damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

constexpr std::size_t kSafetyCopyHeaderSize = 8;

// The header of an empty copy.
std::string SafetyCopyHeader();
// Appends one record.
void AppendSetValue(std::string& bytes, const std::string& name, const std::string& data);
void AppendDeleteValue(std::string& bytes, const std::string& name);
void AppendKeyTime(std::string& bytes, std::uint64_t keyTime);

struct ReplayedCopy {
    std::map<std::string, std::string> values; // by name, as the records leave them
    std::size_t records = 0;                   // records that checked out
    bool whole = false; // the header is ours and every byte belongs to a record that checks out
    bool timed = false; // the last record is a key time...
    std::uint64_t keyTime = 0; // ...this one
};
// Replays a copy's bytes. Anything at all may come in: bytes that are not a copy
// give no values and `whole` false.
ReplayedCopy ReplayCopy(const std::string& bytes);
