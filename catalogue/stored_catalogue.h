// Turns the values found in the catalogue's registry key back into records, as
// they are enumerated: path and state values pair by record number, in whatever
// order they come. Records are built in place, so loading holds each path once.
#pragma once

#include "catalogue/item_record.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The longest value name and the largest value that loading accepts; anything
// bigger is skipped on its own.
constexpr std::string::size_type kMaxValueNameLength = 10;
constexpr std::string::size_type kMaxValueBytes = 500;
constexpr std::string::size_type kMaxPathLength = 499;
// Record numbers have at most six digits: the most records loading reads back.
constexpr int kMaxRecordCount = 1000000;

class StoredRecords {
public:
    // Room for the records of a key of `valueCount` values; without it, every
    // value is paired by name, which is slower but reads the same.
    void Reserve(std::size_t valueCount);

    // One value as enumerated, its data as stored (paths still scrambled). Values
    // that are not catalogue values and values with empty data are ignored.
    void Take(const std::string& name, std::string data);

    // The records in the order of their record numbers (names that carry no plain
    // number come last, by name). A record without a path value is dropped; one
    // without a state value is a hidden folder with an empty date. Paths are
    // unscrambled and cut to 499 characters, dates to 99.
    std::vector<std::unique_ptr<ItemRecord>> Finish();

    // After Finish: the values are exactly the path and state values of record
    // numbers 0 .. count-1, with nothing missing and nothing else.
    bool Contiguous() const { return m_contiguous; }
    // After Finish: the catalogue values read that are not the path or state value
    // of a record number below `count`.
    std::vector<std::string> NamesFrom(int count) const;

private:
    struct Group {
        std::unique_ptr<ItemRecord> record;
        bool hasPath = false;
        bool hasState = false;
        bool stateFirst = false; // its state value came before its path value
    };
    // Groups by plain record number, for names exactly "VNS_<n>" or "VNT_<n>"
    // with n below the room's size; the rest by their pairing key.
    struct NamedGroup {
        Group group;
        int number;
        std::string firstName;
        std::vector<std::string> names;
    };
    void Fill(Group& group, bool isPath, std::string data);

    std::vector<Group> m_numbered;
    std::map<std::string, NamedGroup> m_named;
    bool m_contiguous = false;
};
