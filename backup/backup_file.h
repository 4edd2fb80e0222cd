// Backup files on disk.
#pragma once

#include "backup/byte_buffer.h"

#include <cstdint>
#include <string>
#include <vector>

// The whole file. False, with `bytes` empty, when it cannot be read, is empty, or
// is longer than kMaxCompressedLength: choosing some huge file by mistake costs
// no memory. On failure `reason`, when given, gets the system's error code (0
// when the system had none: the file's size was refused).
bool ReadBackupFile(const std::string& path, std::vector<unsigned char>& bytes,
                    std::uint32_t* reason = nullptr);

// Something, a file or a folder, already has this name.
bool NameTaken(const std::string& path);

// Writes the image as a new file at `target`: first under a temporary name in
// the same folder, then moved into place, so that no partial backup ever carries
// the target's name and an existing file is never replaced. False when nothing
// was written, with the system's error code in `reason` when given.
bool WriteNewFile(const std::string& target, const ByteBuffer& image,
                  std::uint32_t* reason = nullptr);
