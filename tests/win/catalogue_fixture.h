// A catalogue over the real registry key, a temporary folder of real files and a
// real list view, with helpers that read its rows and stored values back.
#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/item_disk_win.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

std::string Scrambled(std::string path);

struct Row {
    std::string path, type, state, date;
    bool operator==(const Row& other) const {
        return path == other.path && type == other.type && state == other.state &&
               date == other.date;
    }
};
std::ostream& operator<<(std::ostream& out, const Row& row);

// The stored catalogue values, unscrambled: number -> (path, state value).
std::map<int, std::pair<std::string, std::string>> ReadStoredRecords();

class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() { host.list.SetSource(&catalogue); }
    void SetUp() override { ResetCatalogueKey(); }
    void TearDown() override { DeleteCatalogueKey(); }

    // The rows as the list shows them.
    std::vector<Row> Rows() const;
    std::map<int, std::pair<std::string, std::string>> Stored() const {
        return ReadStoredRecords();
    }

    TempFolder folder;
    ListHost host;
    RegistryCatalogueStore store;
    Catalogue catalogue{store, SystemItemDisk()};
};
