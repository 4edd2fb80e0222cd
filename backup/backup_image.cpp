#include "backup/backup_image.h"

#include "backup/compression.h"

bool MakeBackupImage(const std::vector<BackupEntry>& entries, ByteBuffer& image) {
    image.SetLength(0); // the buffer chooses its first room itself
    if (entries.size() > kMaxEntryCount) return false;
    const std::vector<unsigned char> content = EncodeEntries(entries);
    return content.size() <= kMaxUncompressedLength &&
           CompressBuffer(image, content.data(), static_cast<uint32_t>(content.size()));
}

bool ReadBackupImage(const unsigned char* file, std::size_t size,
                     std::vector<BackupEntry>& entries) {
    entries.clear();
    if (size > UINT32_MAX) return false;
    ByteBuffer content;
    return UncompressBuffer(content, file, static_cast<uint32_t>(size)) &&
           DecodeEntries(content.data(), content.length(), entries);
}
