#include "catalogue/catalogue.h"

#include "catalogue/path_attributes.h"
#include "catalogue/path_scramble.h"
#include "catalogue/stored_values.h"

#include <windows.h>

#include <optional>
#include <set>

namespace {
constexpr std::string::size_type kMaxDateLength = 99;

std::string NowAsDateText() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return FormatDateText(now.wDay, now.wMonth, now.wYear, now.wHour, now.wMinute);
}

StoredRecordText TextOf(const ItemRecord& record) {
    StoredRecordText text{record.path, FormatStateValue(record.type, record.state, record.date)};
    ScramblePath(text.scrambledPath);
    return text;
}

// Makes a hidden item visible before it leaves the catalogue. False when it stays
// hidden on disk; a missing item has nothing left to show.
bool MadeVisible(const ItemRecord& record) {
    return record.state != ItemHidden || ShowPath(record.path) || !PathExists(record.path);
}

bool ApplyState(const std::string& path, int state) {
    return state == ItemHidden ? HidePath(path) : ShowPath(path);
}
} // namespace

Catalogue::Catalogue(ListView& rows, CatalogueStore& store) : m_rows(rows), m_store(store) {}

void Catalogue::LoadCatalogue() {
    std::vector<StoredValue> values;
    if (!m_store.ReadAll(values)) return;

    ListView::BatchUpdate batch(m_rows);
    for (LoadedRecord& loaded : CollectRecords(values)) {
        if (FindRecord(loaded.path)) continue; // the same path under two numbers
        AppendItem(loaded.path, loaded.date, loaded.type, loaded.state);
        ApplyState(loaded.path, loaded.state); // a missing item stays listed
    }

    // Single-record writes address records by row: the stored numbers must be
    // exactly 0..count-1.
    std::set<std::string> expected, stale;
    for (int number = 0; number < ItemCount(); ++number) {
        expected.insert(PathValueName(number));
        expected.insert(StateValueName(number));
    }
    std::set<std::string> found;
    for (const StoredValue& value : values) {
        if (KindOfValue(value.name) == ValueKind::Other) continue;
        found.insert(value.name);
        if (!expected.count(value.name)) stale.insert(value.name);
    }
    if (found == expected) return;
    RebuildCatalogue(0, 0);
    m_store.DeleteValues(std::vector<std::string>(stale.begin(), stale.end()));
}

Catalogue::AddResult Catalogue::AddItem(const std::string& path, int type) {
    if (FindRecord(path)) return AddResult::AlreadyListed;
    const int row = ItemCount();
    const bool hidden = HidePath(path);
    // The disk decides the recorded state: a failed hide leaves the item visible.
    ItemRecord& record = AppendItem(path, NowAsDateText(), type, hidden ? ItemHidden : ItemShown);
    m_store.WriteRecords(row, {TextOf(record)});
    return hidden ? AddResult::Added : AddResult::AddedShownBecauseHideFailed;
}

std::vector<std::string> Catalogue::MergeItems(const std::vector<BackupEntry>& entries) {
    const int oldCount = ItemCount();
    std::vector<std::string> unreachable;
    ListView::BatchUpdate batch(m_rows);
    for (const BackupEntry& entry : entries) {
        if (FindRecord(entry.path)) continue;
        const int state = entry.state ? ItemShown : ItemHidden;
        if (!PathExists(entry.path) || !ApplyState(entry.path, state)) {
            unreachable.push_back(entry.path);
            continue;
        }
        AppendItem(entry.path, entry.date, entry.type ? ItemFile : ItemFolder, state);
    }
    RebuildCatalogue(oldCount, oldCount);
    return unreachable;
}

BackupContent Catalogue::EncodeForBackup() const {
    // Straight from the records: a large catalogue is not copied on the way.
    return BackupContent(m_records);
}

ItemRecord& Catalogue::AppendItem(const std::string& path, const std::string& date, int type,
                                  int state) {
    ItemRecord& record = AppendRecord(path, date, type, state);
    InsertRow(ItemCount() - 1, record);
    return record;
}

ItemRecord& Catalogue::AppendRecord(const std::string& path, const std::string& date, int type,
                                    int state) {
    auto record = std::make_unique<ItemRecord>();
    record->path = path.substr(0, kMaxPathLength);
    record->date = date.substr(0, kMaxDateLength);
    record->type = type;
    record->state = state;
    m_byPath.emplace(record->path, record.get());
    m_records.push_back(std::move(record));
    return *m_records.back();
}

void Catalogue::InsertRow(int row, const ItemRecord& record) {
    m_rows.InsertItem(row, record.path, reinterpret_cast<LPARAM>(&record));
    m_rows.SetItemText(row, 1, TypeWord(record.type));
    m_rows.SetItemText(row, 2, StateWord(record.state));
    m_rows.SetItemText(row, 3, record.date);
}

ItemRecord* Catalogue::RecordAt(int row) const {
    if (row < 0 || row >= ItemCount()) return nullptr;
    return m_records[row].get();
}

ItemRecord* Catalogue::FindRecord(const std::string& path) const {
    auto found = m_byPath.find(path);
    return found == m_byPath.end() ? nullptr : found->second;
}

bool Catalogue::ShowItem(int row) {
    const ItemRecord* record = RecordAt(row);
    if (!record || !ShowPath(record->path)) return false;
    SetItemStates({row}, ItemShown);
    return true;
}

bool Catalogue::HideItem(int row) {
    const ItemRecord* record = RecordAt(row);
    if (!record || !HidePath(record->path)) return false;
    SetItemStates({row}, ItemHidden);
    return true;
}

bool Catalogue::ShowAll() {
    std::vector<int> shown;
    bool allShown = true;
    for (int row = 0; row < ItemCount(); ++row) {
        const ItemRecord& record = *m_records[row];
        if (record.state == ItemShown) continue;
        if (ShowPath(record.path))
            shown.push_back(row);
        else
            allShown = false;
    }
    SetItemStates(shown, ItemShown);
    return allShown;
}

bool Catalogue::HideAll() {
    std::vector<int> hidden;
    bool allHidden = true;
    for (int row = 0; row < ItemCount(); ++row) {
        const ItemRecord& record = *m_records[row];
        if (record.state == ItemHidden) continue;
        if (SetHiddenAttributes(record.path)) {
            NotifyItemGone(record.path);
            hidden.push_back(row);
        } else {
            allHidden = false;
        }
    }
    SetItemStates(hidden, ItemHidden);
    return allHidden;
}

bool Catalogue::RemoveItem(int row) {
    const ItemRecord* record = RecordAt(row);
    if (!record || !MadeVisible(*record)) return false;
    RemoveItems({row});
    return true;
}

bool Catalogue::RemoveAll() {
    std::vector<int> removed;
    for (int row = 0; row < ItemCount(); ++row)
        if (MadeVisible(*m_records[row])) removed.push_back(row);
    const bool allRemoved = static_cast<int>(removed.size()) == ItemCount();
    RemoveItems(removed);
    return allRemoved;
}

void Catalogue::SetItemStates(const std::vector<int>& rows, int state) {
    ListView::BatchUpdate batch(m_rows);
    for (int row : rows) {
        if (ItemRecord* record = RecordAt(row)) {
            record->state = state;
            m_rows.SetItemText(row, 2, StateWord(state));
        }
    }
    StoreItemStates(rows);
}

void Catalogue::StoreItemStates(const std::vector<int>& rows) {
    std::vector<std::pair<int, std::string>> states;
    for (int row : rows)
        if (const ItemRecord* record = RecordAt(row))
            states.emplace_back(row, FormatStateValue(record->type, record->state, record->date));
    m_store.WriteStates(states);
}

void Catalogue::RemoveItems(const std::vector<int>& rows) {
    const int oldCount = ItemCount();
    int firstRemoved = oldCount;
    // A single row goes with one repaint of its own.
    std::optional<ListView::BatchUpdate> batch;
    if (rows.size() > 1) batch.emplace(m_rows);
    const bool removingAll = static_cast<int>(rows.size()) == oldCount;
    if (removingAll) m_rows.DeleteAllItems();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row < 0 || *row >= ItemCount()) continue;
        if (!removingAll) m_rows.DeleteItem(*row);
        m_byPath.erase(m_records[*row]->path);
        m_records.erase(m_records.begin() + *row);
        firstRemoved = *row;
    }
    if (firstRemoved < oldCount) RebuildCatalogue(firstRemoved, oldCount);
}

void Catalogue::RebuildCatalogue(int firstChangedRow, int oldStoredCount) {
    std::vector<StoredRecordText> texts;
    for (int row = firstChangedRow; row < ItemCount(); ++row) texts.push_back(TextOf(*m_records[row]));
    m_store.WriteRecords(firstChangedRow, texts);
    std::vector<std::string> past;
    for (int number = ItemCount(); number < oldStoredCount; ++number) {
        past.push_back(PathValueName(number));
        past.push_back(StateValueName(number));
    }
    m_store.DeleteValues(past);
}

void Catalogue::Clear() {
    m_rows.DeleteAllItems();
    m_byPath.clear();
    m_records.clear();
}
