/*
 * Joins the entry layout to compression. MakeBackupImage compresses a BackupContent into a file
 * image unless the content was flagged too large. ReadBackupImage decompresses an image and
 * decodes its entries.
 */
#include "backup/backup_image.h"

#include "backup/compression.h"

bool MakeBackupImage(const BackupContent& content, ByteBuffer& image) {
    image.SetLength(0); // the buffer chooses its first room itself
    const std::vector<unsigned char>& bytes = content.bytes();
    return content.Restorable() &&
           CompressBuffer(image, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool ReadBackupImage(const unsigned char* file, std::size_t size,
                     std::vector<BackupEntry>& entries) {
    entries.clear();
    // The compression calls take a 32-bit length, so a larger input is refused rather than cut.
    if (size > UINT32_MAX) return false;
    ByteBuffer content;
    return UncompressBuffer(content, file, static_cast<uint32_t>(size)) &&
           DecodeEntries(content.data(), content.length(), entries);
}
