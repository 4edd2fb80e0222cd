// A backup file as a whole: exactly one zlib stream around the entries' content,
// with nothing before or after it.
#pragma once

#include "backup/backup_entry.h"
#include "backup/byte_buffer.h"

#include <cstddef>
#include <vector>

// The file image of this content, in the image's first length() bytes. False,
// with the image's length 0, when it cannot be made, or when the content is
// longer than kMaxUncompressedLength or holds more than kMaxEntryCount entries: a
// file that could not be restored is not written.
bool MakeBackupImage(const BackupContent& content, ByteBuffer& image);

// The entries of a file image. False, with `entries` empty, for anything but one
// complete, valid zlib stream whose content decodes as a whole.
bool ReadBackupImage(const unsigned char* file, std::size_t size,
                     std::vector<BackupEntry>& entries);
