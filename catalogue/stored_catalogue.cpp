/*
 * Collects registry values into item records while loading. Take puts each value into a slot by
 * its plain record number when that fits the reserved array, and otherwise into a group keyed by
 * PairingKey. Fill turns path and state data into one ItemRecord per slot or group. Finish emits
 * the records that have a path, in order of number and first name, merging both kinds. It also
 * notes whether the numbered records ran 0, 1, 2… with both values and no named groups. NamesFrom
 * lists the stored names at or beyond a count.
 */
#include "catalogue/stored_catalogue.h"

#include "catalogue/path_scramble.h"
#include "catalogue/stored_values.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <utility>

namespace {
// n when `name` is exactly PathValueName(n) or StateValueName(n), else -1.
int PlainNumberOf(const std::string& name) {
    const int number = RecordNumberOf(name);
    // Names longer than five characters with '0' at position 4 are not plain, so they are kept by
    // name.
    if (number < 0 || (name.size() > 5 && name[4] == '0')) return -1;
    return number;
}
} // namespace

void StoredRecords::Reserve(std::size_t valueCount) {
    // Two values a record: numbers past that many records go by name, so that a
    // stray high number cannot claim room for a million records.
    m_numbered.resize(std::min<std::size_t>(valueCount / 2 + 1, kMaxRecordCount));
}

void StoredRecords::Fill(Group& group, bool isPath, std::string data) {
    if (!group.record) {
        group.record = std::make_unique<ItemRecord>();
        // Remembers which value arrived first, so that Finish can order the record by that value's
        // name.
        group.stateFirst = !isPath;
    }
    ItemRecord& record = *group.record;
    if (isPath) {
        // Taken over rather than copied: loading holds each path once.
        record.path = std::move(data);
        // The scrambled path is cut before unscrambling; the substitution maps byte to byte, so
        // the length is the same either way.
        if (record.path.size() > kMaxPathLength) record.path.resize(kMaxPathLength);
        UnscramblePath(record.path);
        group.hasPath = true;
    } else {
        ParseStateValue(data, record.type, record.state, record.date); // the date cut to 99
        group.hasState = true;
    }
}

void StoredRecords::Take(const std::string& name, std::string data) {
    const ValueKind kind = KindOfValue(name);
    // Empty data, and names that are neither path nor state values, are dropped.
    if (kind == ValueKind::Other || data.empty()) return;
    const bool isPath = kind == ValueKind::Path;
    const int number = PlainNumberOf(name);
    if (number >= 0 && number < static_cast<int>(m_numbered.size())) {
        Fill(m_numbered[number], isPath, std::move(data));
        return;
    }
    // Values that share a PairingKey fill one record.
    NamedGroup& named = m_named[PairingKey(name)];
    if (named.names.empty()) {
        named.firstName = name;
        const int anyNumber = RecordNumberOf(name);
        // Names without a readable number sort after every numbered group.
        named.number = anyNumber >= 0 ? anyNumber : INT_MAX;
    }
    named.names.push_back(name);
    Fill(named.group, isPath, std::move(data));
}

std::vector<std::unique_ptr<ItemRecord>> StoredRecords::Finish() {
    std::vector<NamedGroup*> named;
    for (auto& [key, group] : m_named)
        if (group.group.hasPath) named.push_back(&group);
    std::sort(named.begin(), named.end(), [](const NamedGroup* a, const NamedGroup* b) {
        return std::tie(a->number, a->firstName) < std::tie(b->number, b->firstName);
    });
    // Both kinds are in (number, first name) order already: merged, they keep it.
    std::vector<std::unique_ptr<ItemRecord>> records;
    auto nextNamed = named.begin();
    m_contiguous = m_named.empty();
    for (std::size_t number = 0; number < m_numbered.size(); ++number) {
        Group& group = m_numbered[number];
        if (!group.record) continue;
        const std::string firstName = group.stateFirst ? StateValueName(static_cast<int>(number))
                                                       : PathValueName(static_cast<int>(number));
        // Named groups ordered before this slot's (number, first name) go out first; e.g. a named
        // group with number 3 precedes slot 3 when its first name sorts lower.
        for (; nextNamed != named.end() && std::tie((*nextNamed)->number, (*nextNamed)->firstName) <
                                               std::tie(number, firstName);
             ++nextNamed)
            records.push_back(std::move((*nextNamed)->group.record));
        // Contiguity holds only while there are no named groups and every numbered slot so far has
        // both values and an index equal to the records already emitted; an empty slot breaks it
        // at the next filled one.
        m_contiguous = m_contiguous && group.hasPath && group.hasState && records.size() == number;
        // A slot with only a state value gives no record.
        if (group.hasPath) records.push_back(std::move(group.record));
    }
    for (; nextNamed != named.end(); ++nextNamed)
        records.push_back(std::move((*nextNamed)->group.record));
    return records;
}

std::vector<std::string> StoredRecords::NamesFrom(int count) const {
    std::vector<std::string> names;
    // A negative count is taken as 0.
    for (std::size_t number = static_cast<std::size_t>(std::max(count, 0));
         number < m_numbered.size(); ++number) {
        const Group& group = m_numbered[number];
        if (group.hasPath) names.push_back(PathValueName(static_cast<int>(number)));
        if (group.hasState) names.push_back(StateValueName(static_cast<int>(number)));
    }
    for (const auto& [key, group] : m_named)
        for (const std::string& name : group.names) {
            const int number = PlainNumberOf(name);
            // Named values are listed when their plain number is at or beyond count, or when they
            // have none.
            if (number < 0 || number >= count) names.push_back(name);
        }
    return names;
}
