/*
 * Encodes and decodes the safety copy's log. AppendRecord frames a kind, a name and data behind a
 * mark byte, with their lengths and a zlib CRC-32. ReplayCopy walks the bytes after the header and
 * applies set and delete records in order to a map of values. It also remembers whether the last
 * value-changing record was followed by a key time. Damaged stretches are stepped over one byte at
 * a time until a record checks out again.
 */
#include "catalogue/safety_copy_codec.h"

#include <zlib.h>

#include <cstdint>

namespace {
constexpr char kMagic[] = "VNSC";
constexpr std::uint16_t kVersion = 1;
constexpr unsigned char kRecordMark = 0xA5;
constexpr unsigned char kSetValue = 1;
constexpr unsigned char kDeleteValue = 2;
constexpr unsigned char kKeyTime = 3;
constexpr std::size_t kKeyTimeSize = 8;
// Mark, kind, name length, data length before the name; the checksum after data.
constexpr std::size_t kRecordHead = 8;
constexpr std::size_t kRecordTail = 4;
// Far above any value the catalogue writes: a length past it is damage.
constexpr std::uint32_t kMaxDataLength = 1 << 16;

void PutNumber(std::string& bytes, std::uint64_t number, int size) {
    // Least significant byte first: PutNumber(bytes, 0x0102, 2) appends 0x02, then 0x01.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((number >> (8 * i)) & 0xFF));
}

std::uint64_t NumberAt(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t number = 0;
    // Reads from the highest byte down, which undoes PutNumber's order.
    for (int i = size - 1; i >= 0; --i)
        number = (number << 8) | static_cast<unsigned char>(bytes[at + i]);
    return number;
}

std::uint32_t Checksum(const std::string& bytes, std::size_t from, std::size_t end) {
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + from),
                                            static_cast<uInt>(end - from)));
}

void AppendRecord(std::string& bytes, unsigned char kind, const std::string& name,
                  const std::string& data) {
    bytes.push_back(static_cast<char>(kRecordMark));
    // The checksum starts at the kind byte, after the mark.
    const std::size_t checked = bytes.size();
    bytes.push_back(static_cast<char>(kind));
    // Two bytes for the name length and four for the data length, the head that RecordSizeAt reads
    // back.
    PutNumber(bytes, static_cast<std::uint32_t>(name.size()), 2);
    PutNumber(bytes, static_cast<std::uint32_t>(data.size()), 4);
    bytes += name;
    bytes += data;
    PutNumber(bytes, Checksum(bytes, checked, bytes.size()), 4);
}

// The size of the record at `at` when it is whole and checks out, else 0.
std::size_t RecordSizeAt(const std::string& bytes, std::size_t at) {
    // Checked before any length is read, so a tail shorter than an empty record (12 bytes) is
    // rejected without reading past the end.
    if (bytes.size() - at < kRecordHead + kRecordTail ||
        static_cast<unsigned char>(bytes[at]) != kRecordMark)
        return 0;
    const std::size_t nameLength = NumberAt(bytes, at + 2, 2);
    const std::uint64_t dataLength = NumberAt(bytes, at + 4, 4);
    // Capping the data length lets a damaged length fail early and keeps the sums below small.
    if (dataLength > kMaxDataLength) return 0;
    const std::size_t end = at + kRecordHead + nameLength + dataLength;
    // The remaining bytes are compared against the lengths by subtraction, which cannot wrap
    // because at least 12 bytes remain.
    if (bytes.size() - at - kRecordHead - kRecordTail < nameLength + dataLength) return 0;
    // For example, with a 6-byte name and 3 bytes of data, end is at+17, the CRC covers at+1 up to
    // end, and the size returned is 21.
    if (NumberAt(bytes, end, 4) != Checksum(bytes, at + 1, end)) return 0;
    return end + kRecordTail - at;
}
} // namespace

std::string SafetyCopyHeader() {
    std::string bytes(kMagic, 4);
    PutNumber(bytes, kVersion, 2);
    // The header's last two bytes are zero.
    PutNumber(bytes, 0, 2);
    return bytes;
}

void AppendSetValue(std::string& bytes, const std::string& name, const std::string& data) {
    AppendRecord(bytes, kSetValue, name, data);
}

void AppendDeleteValue(std::string& bytes, const std::string& name) {
    AppendRecord(bytes, kDeleteValue, name, std::string());
}

void AppendKeyTime(std::string& bytes, std::uint64_t keyTime) {
    std::string data;
    PutNumber(data, keyTime, kKeyTimeSize);
    AppendRecord(bytes, kKeyTime, std::string(), data);
}

ReplayedCopy ReplayCopy(const std::string& bytes) {
    ReplayedCopy copy;
    // Bytes shorter than the header, or with any other header, give an empty copy that is not
    // whole.
    if (bytes.compare(0, kSafetyCopyHeaderSize, SafetyCopyHeader()) != 0) return copy;
    copy.whole = true;
    std::size_t at = kSafetyCopyHeaderSize;
    while (at < bytes.size()) {
        const std::size_t size = RecordSizeAt(bytes, at);
        if (size == 0) {
            copy.whole = false;
            // A failed check marks the copy damaged, and the scan tries the next offset, so one
            // torn record costs only itself.
            ++at;
            continue;
        }
        const unsigned char kind = static_cast<unsigned char>(bytes[at + 1]);
        const std::size_t nameLength = NumberAt(bytes, at + 2, 2);
        const std::size_t dataAt = at + kRecordHead + nameLength;
        const std::size_t dataLength = size - kRecordHead - kRecordTail - nameLength;
        std::string name = bytes.substr(at + kRecordHead, nameLength);
        if (kind == kSetValue)
            copy.values[std::move(name)] = bytes.substr(dataAt, dataLength);
        else if (kind == kDeleteValue)
            copy.values.erase(name);
        // A key time counts only with exactly eight bytes of data; a later set or delete clears
        // timed, while records of unknown kinds leave it as it was.
        if (kind == kKeyTime && dataLength == kKeyTimeSize) {
            copy.timed = true;
            copy.keyTime = NumberAt(bytes, dataAt, kKeyTimeSize);
        } else if (kind == kSetValue || kind == kDeleteValue) {
            copy.timed = false;
        }
        // Unknown kinds that check out are counted too.
        ++copy.records;
        at += size;
    }
    return copy;
}
