// Where the catalogue persists: the values of one registry key, and a safety copy
// of them (safeguarded_store.h). Every operation opens the key afresh with only
// the rights it needs and says whether all of it was done; after a failure, what
// was written before it stays written.
#pragma once

#include "catalogue/stored_catalogue.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct StoredRecordText {
    std::string scrambledPath;
    std::string stateValue;
};

class CatalogueStore {
public:
    virtual ~CatalogueStore() = default;
    // Hands every value of the key whose name and size loading accepts to
    // `records`; false when the key cannot be opened or queried.
    virtual bool ReadAll(StoredRecords& records) = 0;
    // Writes records firstNumber, firstNumber + 1, ... (path value, then state
    // value), stopping at the first failure.
    virtual bool WriteRecords(int firstNumber, const std::vector<StoredRecordText>& records) = 0;
    // Replaces the state values of records (number, state value), stopping at the
    // first failure.
    virtual bool WriteStates(const std::vector<std::pair<int, std::string>>& states) = 0;
    // Deletes the values; a value already missing counts as deleted.
    virtual bool DeleteValues(const std::vector<std::string>& names) = 0;
    // The key's last-write time, which every value written or deleted changes;
    // false when it cannot be read. A store that keeps no such time has none.
    virtual bool ReadKeyTime(std::uint64_t&) { return false; }

    // Hands the values to `records` as ReadAll would, but from the safety copy
    // and without enumerating the key, when the copy is whole and recorded the
    // key's last-write time as it stands now: nothing has been written to the
    // key since the copy last held exactly its values. False (nothing handed
    // over) otherwise, and for a store without a copy.
    virtual bool ReadUnchanged(StoredRecords&) { return false; }
    // Hands the safety copy's values to `records` as ReadAll hands the key's:
    // whatever is intact of a damaged copy, nothing of a missing one. A store
    // without a copy has nothing to hand over.
    virtual void ReadCopy(StoredRecords&) {}
    // Makes the copy hold exactly `records`, numbered from 0. `asInKey`: the key
    // held exactly these records when it was last read, and nothing was written
    // since, so the copy may stand for the key at the next start.
    virtual bool RewriteCopy(const std::vector<StoredRecordText>&, bool /*asInKey*/) {
        return true;
    }
    // The system's code for why the latest call that answered false failed; 0
    // when none is known.
    virtual std::uint32_t LastFailure() const { return 0; }
};

// The program's registry key, which the password store creates; the catalogue
// only opens it. Each write is flushed before it returns.
class RegistryCatalogueStore : public CatalogueStore {
public:
    bool ReadAll(StoredRecords& records) override;
    bool WriteRecords(int firstNumber, const std::vector<StoredRecordText>& records) override;
    bool WriteStates(const std::vector<std::pair<int, std::string>>& states) override;
    bool DeleteValues(const std::vector<std::string>& names) override;
    bool ReadKeyTime(std::uint64_t& time) override;
    std::uint32_t LastFailure() const override { return m_lastFailure; }

private:
    std::uint32_t m_lastFailure = 0;
};
