// The catalogue's store with its safety copy: the registry values, and a copy of
// them in a file (safety_copy_codec.h) that is flushed to disk before the store
// says it has written. The registry is written lazily by Windows and can be lost
// to a power cut, a registry cleaner or a reset profile; the copy brings back
// what it lacks at the next start.
//
// Writes reach the registry (flushed) and then the copy (flushed), each call one
// flush, so that a change towards hidden is in both before the disk changes, and
// a registry write that failed leaves no trace in the copy. Deletions reach the
// copy first: an item whose removal was cut short stays in the registry, so it
// never lives on in the copy alone.
//
// After each of its registry writes the store records the key's last-write time
// in the copy, behind the values. While the key keeps that time, nothing else
// has written it, and the next start reads the copy instead of enumerating the
// key. A write the copy has not caught up with (killed in between) has changed
// the key's time, and a deletion in the copy comes before its time is recorded
// anew, so a copy that is not the key's never matches its time.
#pragma once

#include "catalogue/catalogue_store.h"
#include "catalogue/safety_copy_codec.h"
#include "catalogue/safety_copy_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SafeguardedStore : public CatalogueStore {
public:
    // Both outlive this.
    SafeguardedStore(CatalogueStore& registry, SafetyCopyFile& copy)
        : m_registry(registry), m_copy(copy) {}

    bool ReadAll(StoredRecords& records) override { return m_registry.ReadAll(records); }
    bool WriteRecords(int firstNumber, const std::vector<StoredRecordText>& records) override;
    bool WriteStates(const std::vector<std::pair<int, std::string>>& states) override;
    bool DeleteValues(const std::vector<std::string>& names) override;
    bool ReadUnchanged(StoredRecords& records) override;
    void ReadCopy(StoredRecords& records) override;
    bool RewriteCopy(const std::vector<StoredRecordText>& records, bool asInKey) override;
    std::uint32_t LastFailure() const override { return m_lastFailure; }

private:
    // `done`, with the reason of the registry's or the copy's failure kept when
    // it is false.
    bool RegistryDone(bool done);
    bool CopyDone(bool done);
    // Reads the copy and replays it, taking in what it holds.
    ReplayedCopy ReplayFile();
    // Hands the replayed values over to `records`.
    void HandOver(ReplayedCopy& copy, StoredRecords& records);
    // Reads the key's time after a write of ours and appends it to `encoded`;
    // false when it cannot be read: then nothing is recorded, and the next start
    // enumerates the key.
    bool AppendTimeOfOwnWrite(std::string& encoded);
    // Appends encoded records and flushes; rewrites the file instead when it has
    // grown well past what it holds, or is not known to be a copy.
    bool AppendToCopy(const std::string& encoded, std::size_t recordCount);
    // Counts a value written (or deleted) under `name` in the live total.
    void Track(const std::string& name, bool live);

    CatalogueStore& m_registry;
    SafetyCopyFile& m_copy;
    std::uint32_t m_lastFailure = 0;
    // The file is known to start as a copy does: read so, or written whole.
    bool m_headed = false;
    // What the file holds: its records, and the values they leave, by record
    // number (bit 1 the path value, bit 2 the state value).
    std::size_t m_fileRecords = 0;
    std::size_t m_liveValues = 0;
    std::vector<std::uint8_t> m_live;
    // The key's time as last read: before the values were enumerated, or after a
    // write of ours.
    bool m_keyTimeKnown = false;
    std::uint64_t m_keyTime = 0;
};
