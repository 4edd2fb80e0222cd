// Backup files as the Restore command reads them: decompression, then decoding.
// Each input is read twice: as a file, and as the content of a file made from it,
// since mutated streams seldom get past zlib's checks to the decoder.
#include "backup/backup_image.h"
#include "backup/compression.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
void Restore(const unsigned char* file, size_t size) {
    std::vector<BackupEntry> entries;
    if (!ReadBackupImage(file, size, entries)) {
        if (!entries.empty()) __builtin_trap();
        return;
    }
    if (entries.size() > kMaxEntryCount) __builtin_trap();
    for (const BackupEntry& entry : entries)
        if (entry.path.size() > kMaxEntryPathLength || entry.date.size() > kMaxEntryDateLength ||
            (entry.type != 0 && entry.type != 1) || entry.state < 0 || entry.state > 255)
            __builtin_trap();
    // Whatever was read, written again, reads back the same, but for a state
    // other than 0 or 1, which is written as shown.
    std::vector<BackupEntry> written = entries;
    for (BackupEntry& entry : written) entry.state = entry.state != 0 ? 1 : 0;
    ByteBuffer image;
    std::vector<BackupEntry> again;
    if (!MakeBackupImage(BackupContent(written), image) ||
        !ReadBackupImage(image.data(), image.length(), again) || again != written)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Restore(data, size);
    ByteBuffer file;
    if (!CompressBuffer(file, data, static_cast<uint32_t>(size))) __builtin_trap();
    Restore(file.data(), file.length());
    return 0;
}
