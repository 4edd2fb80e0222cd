// Turns the values found in the catalogue's registry key back into records:
// path and state values pair by record number, in whatever order they come.
#pragma once

#include <string>
#include <vector>

struct StoredValue {
    std::string name;
    std::string data; // the text as stored (paths still scrambled)
};

struct LoadedRecord {
    std::string path; // unscrambled, at most 499 characters
    std::string date; // at most 99 characters
    int type = 0;
    int state = 0;
    std::vector<std::string> valueNames; // the stored values it was read from
};

// Catalogue records in the order of their record numbers (names that carry no
// plain number come last, by name). A record without a path value is dropped; one
// without a state value is a hidden folder with an empty date. Values with empty
// data and values that are not catalogue values are ignored.
std::vector<LoadedRecord> CollectRecords(const std::vector<StoredValue>& values);

// The longest value name and the largest value that loading accepts; anything
// bigger is skipped on its own.
constexpr std::string::size_type kMaxValueNameLength = 10;
constexpr std::string::size_type kMaxValueBytes = 500;
constexpr std::string::size_type kMaxPathLength = 499;
// Record numbers have at most six digits: the most records loading reads back.
constexpr int kMaxRecordCount = 1000000;
