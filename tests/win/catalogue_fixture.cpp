/*
 * Reads the catalogue back for the tests: ReadStoredRecords groups registry values by record
 * number into (unscrambled path, state text) pairs, CatalogueTest::Rows collects the four columns
 * of each list row, and Scrambled and operator<< build stored path values and print rows in
 * failures.
 */
#include "catalogue_fixture.h"

#include "catalogue/path_scramble.h"
#include "catalogue/stored_values.h"

std::string Scrambled(std::string path) {
    ScramblePath(path);
    return path;
}

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.path << ", " << row.type << ", " << row.state << ", " << row.date
               << "}";
}

std::map<int, std::pair<std::string, std::string>> ReadStoredRecords() {
    std::map<int, std::pair<std::string, std::string>> stored;
    for (const auto& [name, text] : ReadCatalogueKey()) {
        int number = RecordNumberOf(name);
        if (number < 0) continue;
        // A third character of 'S' marks a path value, which is stored scrambled; any other
        // numbered value is kept as the raw state text.
        if (name[2] == 'S') {
            std::string path = text;
            UnscramblePath(path);
            stored[number].first = path;
        } else {
            stored[number].second = text;
        }
    }
    return stored;
}

std::vector<Row> CatalogueTest::Rows() const {
    std::vector<Row> rows;
    for (int i = 0; i < host.list.GetItemCount(); ++i) {
        rows.push_back({host.list.GetItemText(i, 0), host.list.GetItemText(i, 1),
                        host.list.GetItemText(i, 2), host.list.GetItemText(i, 3)});
    }
    EXPECT_EQ(static_cast<int>(rows.size()), catalogue.ItemCount());
    return rows;
}
