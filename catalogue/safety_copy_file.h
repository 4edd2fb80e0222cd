// The one file that holds the catalogue's safety copy. Each call says whether all
// of it was done.
#pragma once

#include <cstdint>
#include <string>

class SafetyCopyFile {
public:
    virtual ~SafetyCopyFile() = default;
    // The whole file; false (and nothing) when it is missing or cannot be read.
    virtual bool Read(std::string& bytes) = 0;
    // Adds `bytes` at the end, creating the file (and its folder) when missing.
    // They may still be lost to a power cut until Flush.
    virtual bool Append(const std::string& bytes) = 0;
    // Everything appended is on the disk.
    virtual bool Flush() = 0;
    // The file becomes `bytes` in one step: written to a new file, flushed, and
    // moved over the old one, so that a cut leaves either whole.
    virtual bool Replace(const std::string& bytes) = 0;
    // The system's code for why the latest call that answered false failed; 0
    // when none is known.
    virtual std::uint32_t LastFailure() const { return 0; }
};
