#include "catalogue/stored_catalogue.h"

#include "catalogue/path_scramble.h"
#include "catalogue/stored_values.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>

namespace {
struct Group {
    int number = INT_MAX;
    std::string firstName;
    bool hasPath = false;
    LoadedRecord record;
};
} // namespace

std::vector<LoadedRecord> CollectRecords(const std::vector<StoredValue>& values) {
    std::map<std::string, Group> groups; // by PairingKey
    for (const StoredValue& value : values) {
        ValueKind kind = KindOfValue(value.name);
        if (kind == ValueKind::Other || value.data.empty()) continue;
        Group& group = groups[PairingKey(value.name)];
        if (group.record.valueNames.empty()) {
            group.firstName = value.name;
            int number = RecordNumberOf(value.name);
            if (number >= 0) group.number = number;
        }
        group.record.valueNames.push_back(value.name);
        if (kind == ValueKind::Path) {
            group.record.path = value.data.substr(0, kMaxPathLength);
            UnscramblePath(group.record.path);
            group.hasPath = true;
        } else {
            ParseStateValue(value.data, group.record.type, group.record.state, group.record.date);
        }
    }

    std::vector<Group*> ordered;
    for (auto& [key, group] : groups)
        if (group.hasPath && !group.record.path.empty()) ordered.push_back(&group);
    std::sort(ordered.begin(), ordered.end(), [](const Group* a, const Group* b) {
        return std::tie(a->number, a->firstName) < std::tie(b->number, b->firstName);
    });
    std::vector<LoadedRecord> records;
    records.reserve(ordered.size());
    for (Group* group : ordered) records.push_back(std::move(group->record));
    return records;
}
