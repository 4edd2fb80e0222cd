#include "catalogue/catalogue.h"

#include "catalogue/item_path.h"
#include "catalogue/path_attributes.h"
#include "catalogue/path_scramble.h"
#include "catalogue/stored_values.h"

#include <windows.h>

#include <optional>
#include <set>

namespace {
constexpr std::string::size_type kMaxDateLength = 99;
// Restored items are stored, then changed on disk, this many at a time.
constexpr std::size_t kMergeBatchSize = 64;

std::string NowAsDateText() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return FormatDateText(now.wDay, now.wMonth, now.wYear, now.wHour, now.wMinute);
}

StoredRecordText TextOf(const std::string& path, const std::string& date, int type, int state) {
    StoredRecordText text{path, FormatStateValue(type, state, date)};
    ScramblePath(text.scrambledPath);
    return text;
}

StoredRecordText TextOf(const ItemRecord& record) {
    return TextOf(record.path, record.date, record.type, record.state);
}

std::vector<std::string> NamesOfNumbers(int first, int end) {
    std::vector<std::string> names;
    for (int number = first; number < end; ++number) {
        names.push_back(PathValueName(number));
        names.push_back(StateValueName(number));
    }
    return names;
}

// Makes an item visible before it leaves the catalogue. False when it may stay
// hidden on disk: it exists and cannot be shown, or cannot be reached at all.
bool MadeVisible(const ItemRecord& record) {
    if (record.state != ItemHidden || !record.mayChangeDisk) return true;
    return ShowPath(record.path) || ItemIsGone(record.path);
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
    bool storeAnew = false;
    for (LoadedRecord& loaded : CollectRecords(values)) {
        const ItemPath item = ExamineItemPath(loaded.path);
        if (m_byKey.count(item.key)) {
            storeAnew = true; // the first record of an item wins
            continue;
        }
        const int state = loaded.state == ItemShown ? ItemShown : ItemHidden;
        storeAnew = storeAnew || state != loaded.state || item.path != loaded.path;
        const bool mayChangeDisk = item.standing == PathStanding::Accepted;
        AppendItem(item.path, loaded.date, loaded.type, state, mayChangeDisk);
        if (mayChangeDisk) ApplyState(item.path, state); // a missing item stays listed
    }

    // Single-record writes address records by row: the stored numbers must be
    // exactly 0..count-1.
    std::set<std::string> expected, found;
    std::vector<std::string> strays;
    for (const std::string& name : NamesOfNumbers(0, ItemCount())) expected.insert(name);
    for (const StoredValue& value : values) {
        if (KindOfValue(value.name) == ValueKind::Other) continue;
        found.insert(value.name);
        if (!expected.count(value.name)) strays.push_back(value.name);
    }
    if (found == expected && !storeAnew) return;
    if (!RebuildCatalogue(0, 0) || !m_store.DeleteValues(strays)) LoseStep(strays);
}

Catalogue::AddResult Catalogue::AddItem(const std::string& path, int type) {
    const ItemPath item = ExamineItemPath(path);
    if (item.standing == PathStanding::Guarded) return AddResult::Guarded;
    if (item.standing != PathStanding::Accepted) return AddResult::NotAFullPath;
    if (m_byKey.count(item.key)) return AddResult::AlreadyListed;
    if (ItemCount() >= kMaxRecordCount) return AddResult::Full;
    if (!PathExists(item.path)) return AddResult::NotFound;
    if (!StoreInStep()) return AddResult::StoreFailed;

    const int row = ItemCount();
    const std::string date = NowAsDateText();
    if (!m_store.WriteRecords(row, {TextOf(item.path, date, type, ItemHidden)})) {
        LoseStep(NamesOfNumbers(row, row + 1));
        return AddResult::StoreFailed;
    }
    if (SetHiddenAttributes(item.path)) {
        NotifyItemGone(item.path);
        AppendItem(item.path, date, type, ItemHidden, true);
        return AddResult::Added;
    }
    // The disk decides the recorded state: a failed hide leaves the item visible.
    AppendItem(item.path, date, type, ItemShown, true);
    if (!StoreStates({row}, ItemShown)) LoseStep();
    return AddResult::AddedShownBecauseHideFailed;
}

Catalogue::MergeOutcome Catalogue::MergeItems(const std::vector<BackupEntry>& entries) {
    MergeOutcome outcome;
    if (!StoreInStep()) {
        outcome.storeFailed = true;
        return outcome;
    }
    ListView::BatchUpdate rows(m_rows);
    std::set<std::string> batchKeys;
    std::vector<BackupEntry> batch;
    for (const BackupEntry& entry : entries) {
        const ItemPath item = ExamineItemPath(entry.path);
        if (item.standing == PathStanding::Guarded) {
            outcome.guarded.push_back(item.path);
            continue;
        }
        if (item.standing != PathStanding::Accepted || (entry.state != ItemHidden && entry.state != ItemShown)) {
            outcome.unreachable.push_back(entry.path.substr(0, entry.path.find('\0')));
            continue;
        }
        if (m_byKey.count(item.key) || !batchKeys.insert(item.key).second) continue;
        if (ItemCount() + static_cast<int>(batch.size()) >= kMaxRecordCount) {
            ++outcome.overLimit;
            continue;
        }
        if (!PathExists(item.path)) {
            outcome.unreachable.push_back(item.path);
            continue;
        }
        batch.push_back({item.path, entry.date.substr(0, kMaxDateLength),
                         entry.type == ItemFile ? ItemFile : ItemFolder, entry.state});
        if (batch.size() == kMergeBatchSize && !MergeBatch(batch, outcome)) return outcome;
    }
    MergeBatch(batch, outcome);
    return outcome;
}

bool Catalogue::MergeBatch(std::vector<BackupEntry>& batch, MergeOutcome& outcome) {
    if (batch.empty()) return true;
    const int first = ItemCount();
    const int end = first + static_cast<int>(batch.size());
    std::vector<StoredRecordText> texts;
    for (const BackupEntry& entry : batch)
        texts.push_back(TextOf(entry.path, entry.date, entry.type, entry.state));
    if (!m_store.WriteRecords(first, texts)) {
        LoseStep(NamesOfNumbers(first, end));
        outcome.storeFailed = true;
        batch.clear();
        return false;
    }
    std::vector<StoredRecordText> applied;
    for (const BackupEntry& entry : batch) {
        if (ApplyState(entry.path, entry.state)) {
            AppendItem(entry.path, entry.date, entry.type, entry.state, true);
            applied.push_back(TextOf(entry.path, entry.date, entry.type, entry.state));
        } else {
            outcome.unreachable.push_back(entry.path);
        }
    }
    batch.clear();
    if (ItemCount() == end) return true;
    // Items that did not change stay unchanged and leave the store again.
    if (m_store.WriteRecords(first, applied) && m_store.DeleteValues(NamesOfNumbers(ItemCount(), end)))
        return true;
    LoseStep(NamesOfNumbers(ItemCount(), end));
    outcome.storeFailed = true;
    return false;
}

BackupContent Catalogue::EncodeForBackup() const {
    // Straight from the records: a large catalogue is not copied on the way.
    return BackupContent(m_records);
}

ItemRecord& Catalogue::AppendItem(const std::string& path, const std::string& date, int type,
                                  int state, bool mayChangeDisk) {
    auto record = std::make_unique<ItemRecord>();
    record->path = path.substr(0, kMaxPathLength);
    record->date = date.substr(0, kMaxDateLength);
    record->type = type;
    record->state = state;
    record->mayChangeDisk = mayChangeDisk;
    m_byKey.emplace(IdentityKey(record->path), record.get());
    m_records.push_back(std::move(record));
    InsertRow(ItemCount() - 1, *m_records.back());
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
    auto found = m_byKey.find(ExamineItemPath(path).key);
    return found == m_byKey.end() ? nullptr : found->second;
}

Catalogue::ChangeResult Catalogue::ShowItem(int row) {
    const ItemRecord* record = RecordAt(row);
    if (!record || !record->mayChangeDisk) return ChangeResult::DiskFailed;
    if (!StoreInStep()) return ChangeResult::StoreFailed;
    if (!ShowPath(record->path)) return ChangeResult::DiskFailed;
    if (!StoreStates({row}, ItemShown)) {
        SetHiddenAttributes(record->path); // the store still says hidden
        LoseStep();
        return ChangeResult::StoreFailed;
    }
    SetRowStates({row}, ItemShown);
    return ChangeResult::Changed;
}

Catalogue::ChangeResult Catalogue::HideItem(int row) {
    const ItemRecord* record = RecordAt(row);
    if (!record || !record->mayChangeDisk) return ChangeResult::DiskFailed;
    if (!StoreInStep()) return ChangeResult::StoreFailed;
    if (!StoreStates({row}, ItemHidden)) {
        LoseStep();
        return ChangeResult::StoreFailed;
    }
    if (!SetHiddenAttributes(record->path)) {
        if (!StoreStates({row}, ItemShown)) LoseStep();
        return ChangeResult::DiskFailed;
    }
    NotifyItemGone(record->path);
    SetRowStates({row}, ItemHidden);
    return ChangeResult::Changed;
}

Catalogue::BulkResult Catalogue::ShowAll() {
    BulkResult result;
    std::vector<int> hidden;
    for (int row = 0; row < ItemCount(); ++row) {
        const ItemRecord& record = *m_records[row];
        if (record.state == ItemShown) continue;
        if (record.mayChangeDisk)
            hidden.push_back(row);
        else
            result.allChanged = false;
    }
    if (hidden.empty()) return result;
    if (!StoreInStep()) return {result.allChanged, false};
    std::vector<int> shown;
    for (int row : hidden) {
        if (ShowPath(m_records[row]->path))
            shown.push_back(row);
        else
            result.allChanged = false;
    }
    if (!StoreStates(shown, ItemShown)) {
        for (int row : shown) SetHiddenAttributes(m_records[row]->path); // stored as hidden
        LoseStep();
        return {result.allChanged, false};
    }
    SetRowStates(shown, ItemShown);
    return result;
}

Catalogue::BulkResult Catalogue::HideAll() {
    BulkResult result;
    std::vector<int> visible;
    for (int row = 0; row < ItemCount(); ++row) {
        const ItemRecord& record = *m_records[row];
        if (record.state == ItemHidden) continue;
        if (record.mayChangeDisk)
            visible.push_back(row);
        else
            result.allChanged = false;
    }
    if (visible.empty()) return result;
    if (!StoreInStep() || !StoreStates(visible, ItemHidden)) {
        if (m_storeInStep && !StoreStates(visible, ItemShown)) LoseStep();
        return {result.allChanged, false};
    }
    std::vector<int> hidden, failed;
    for (int row : visible) {
        if (SetHiddenAttributes(m_records[row]->path)) {
            NotifyItemGone(m_records[row]->path);
            hidden.push_back(row);
        } else {
            failed.push_back(row);
            result.allChanged = false;
        }
    }
    if (!StoreStates(failed, ItemShown)) LoseStep();
    SetRowStates(hidden, ItemHidden);
    return result;
}

Catalogue::ChangeResult Catalogue::RemoveItem(int row) {
    const ItemRecord* record = RecordAt(row);
    if (!record) return ChangeResult::DiskFailed;
    if (!StoreInStep()) return ChangeResult::StoreFailed;
    if (!MadeVisible(*record)) return ChangeResult::DiskFailed;
    return RemoveItems({row}) ? ChangeResult::Changed : ChangeResult::StoreFailed;
}

Catalogue::BulkResult Catalogue::RemoveAll() {
    if (!StoreInStep()) return {true, false};
    std::vector<int> removed;
    for (int row = 0; row < ItemCount(); ++row)
        if (MadeVisible(*m_records[row])) removed.push_back(row);
    const bool allRemoved = static_cast<int>(removed.size()) == ItemCount();
    return {allRemoved, RemoveItems(removed)};
}

void Catalogue::SetRowStates(const std::vector<int>& rows, int state) {
    ListView::BatchUpdate batch(m_rows);
    for (int row : rows) {
        m_records[row]->state = state;
        m_rows.SetItemText(row, 2, StateWord(state));
    }
}

bool Catalogue::StoreStates(const std::vector<int>& rows, int state) {
    std::vector<std::pair<int, std::string>> states;
    for (int row : rows) {
        const ItemRecord& record = *m_records[row];
        states.emplace_back(row, FormatStateValue(record.type, state, record.date));
    }
    return m_store.WriteStates(states);
}

bool Catalogue::RemoveItems(const std::vector<int>& rows) {
    const int oldCount = ItemCount();
    int firstRemoved = oldCount;
    // A single row goes with one repaint of its own.
    std::optional<ListView::BatchUpdate> batch;
    if (rows.size() > 1) batch.emplace(m_rows);
    const bool removingAll = static_cast<int>(rows.size()) == oldCount;
    if (removingAll) m_rows.DeleteAllItems();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!removingAll) m_rows.DeleteItem(*row);
        m_byKey.erase(IdentityKey(m_records[*row]->path));
        m_records.erase(m_records.begin() + *row);
        firstRemoved = *row;
    }
    return firstRemoved == oldCount || RebuildCatalogue(firstRemoved, oldCount);
}

bool Catalogue::RebuildCatalogue(int firstChangedRow, int oldStoredCount) {
    std::vector<StoredRecordText> texts;
    for (int row = firstChangedRow; row < ItemCount(); ++row) texts.push_back(TextOf(*m_records[row]));
    const std::vector<std::string> past = NamesOfNumbers(ItemCount(), oldStoredCount);
    // Nothing is deleted unless every record was written: until then the old
    // numbers still hold the items the failed writes did not reach.
    if (m_store.WriteRecords(firstChangedRow, texts) && m_store.DeleteValues(past)) return true;
    LoseStep(past);
    return false;
}

bool Catalogue::StoreInStep() {
    if (m_storeInStep) return true;
    std::vector<StoredRecordText> texts;
    for (const auto& record : m_records) texts.push_back(TextOf(*record));
    // Strays are values past the records; numbers the records reach again were
    // just written.
    std::vector<std::string> strays;
    for (const std::string& name : m_strayNames)
        if (RecordNumberOf(name) < 0 || RecordNumberOf(name) >= ItemCount()) strays.push_back(name);
    if (!m_store.WriteRecords(0, texts) || !m_store.DeleteValues(strays)) return false;
    m_strayNames.clear();
    m_storeInStep = true;
    return true;
}

void Catalogue::LoseStep(std::vector<std::string> strayNames) {
    m_storeInStep = false;
    m_strayNames.insert(m_strayNames.end(), strayNames.begin(), strayNames.end());
}

void Catalogue::Clear() {
    m_rows.DeleteAllItems();
    m_byKey.clear();
    m_records.clear();
}
