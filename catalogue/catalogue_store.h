// Where the catalogue persists: the values of one registry key. Every operation
// opens the key afresh with only the rights it needs; failures are silent, as the
// catalogue never reports registry trouble.
#pragma once

#include "catalogue/stored_catalogue.h"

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
    // Every value of the key whose name and size loading accepts; false when the
    // key cannot be opened or queried.
    virtual bool ReadAll(std::vector<StoredValue>& values) = 0;
    // Writes records firstNumber, firstNumber + 1, ... (path value, then state value).
    virtual void WriteRecords(int firstNumber, const std::vector<StoredRecordText>& records) = 0;
    // Replaces the state values of records (number, state value).
    virtual void WriteStates(const std::vector<std::pair<int, std::string>>& states) = 0;
    virtual void DeleteValues(const std::vector<std::string>& names) = 0;
};

// The program's registry key, which the password store creates; the catalogue
// only opens it.
class RegistryCatalogueStore : public CatalogueStore {
public:
    bool ReadAll(std::vector<StoredValue>& values) override;
    void WriteRecords(int firstNumber, const std::vector<StoredRecordText>& records) override;
    void WriteStates(const std::vector<std::pair<int, std::string>>& states) override;
    void DeleteValues(const std::vector<std::string>& names) override;
};
