#include "catalogue/catalogue.h"

#include "catalogue/item_path.h"
#include "catalogue/path_attributes.h"
#include "catalogue/path_scramble.h"
#include "catalogue/stored_catalogue.h"
#include "catalogue/stored_values.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {
constexpr std::string::size_type kMaxDateLength = 99;
// Bulk changes towards hidden are stored, then made on disk, this many at a time.
constexpr std::size_t kBatchSize = 64;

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
} // namespace

class BulkWalk {
public:
    BulkWalk(Progress& progress, int total) : m_progress(progress), m_total(total) {}
    // One more item through; false once the user asked to stop.
    bool Step() {
        m_stopped = m_stopped || !m_progress.Step(++m_done, m_total);
        return !m_stopped;
    }
    bool Stopped() const { return m_stopped; }
    // Applies a state to one item; a real change is told to the shell at the end.
    bool Apply(const std::string& path, int state) {
        const DiskChange change = SetItemHidden(path, state == ItemHidden);
        if (change == DiskChange::Changed) m_notices.Add(path);
        return change != DiskChange::Failed;
    }
    // Makes an item visible before it leaves the catalogue. False when it may
    // stay hidden on disk: it exists and cannot be shown, or cannot be reached.
    bool MadeVisible(const ItemRecord& record) {
        if (record.state != ItemHidden || !record.mayChangeDisk) return true;
        return Apply(record.path, ItemShown) || ItemIsGone(record.path);
    }

private:
    Progress& m_progress;
    int m_total;
    int m_done = 0;
    bool m_stopped = false;
    FolderNotices m_notices;
};

Catalogue::Catalogue(ListView& rows, CatalogueStore& store) : m_rows(rows), m_store(store) {
    m_rows.SetSource(this);
}

void Catalogue::LoadCatalogue() {
    StoredRecords stored;
    if (!m_store.ReadAll(stored)) return;

    std::vector<std::unique_ptr<ItemRecord>> records = stored.Finish();
    m_records.reserve(records.size());
    bool storeAnew = !stored.Contiguous();
    for (std::unique_ptr<ItemRecord>& record : records) {
        const ItemPath item = ExamineItemPath(record->path);
        if (FindByKey(item.key)) {
            storeAnew = true; // the first record of an item wins
            continue;
        }
        const int state = record->state == ItemShown ? ItemShown : ItemHidden;
        storeAnew = storeAnew || state != record->state || item.path != record->path;
        record->state = state;
        if (item.path != record->path) record->path = item.path;
        record->mayChangeDisk = item.standing == PathStanding::Accepted;
        Adopt(std::move(record), item.key);
    }
    m_rows.SetRowCount(ItemCount());
    // Single-record writes address records by row: the stored numbers must be
    // exactly 0..count-1.
    if (!storeAnew) return;
    const std::vector<std::string> strays = stored.NamesFrom(ItemCount());
    if (!RebuildCatalogue(0, 0) || !m_store.DeleteValues(strays)) LoseStep(strays);
}

void Catalogue::ApplyStates(Progress& progress) {
    BulkWalk walk(progress, ItemCount());
    for (const auto& record : m_records) {
        if (record->mayChangeDisk) walk.Apply(record->path, record->state); // a missing item stays listed
        if (!walk.Step()) return;
    }
}

const char* Catalogue::CellText(int row, int column) const {
    const ItemRecord* record = RecordAt(row);
    if (!record) return "";
    switch (column) {
    case 0:
        return record->path.c_str();
    case 1:
        return TypeWord(record->type);
    case 2:
        return StateWord(record->state);
    case 3:
        return record->date.c_str();
    default:
        return "";
    }
}

Catalogue::AddResult Catalogue::AddItem(const std::string& path, int type) {
    const ItemPath item = ExamineItemPath(path);
    if (item.standing == PathStanding::Guarded) return AddResult::Guarded;
    if (item.standing != PathStanding::Accepted) return AddResult::NotAFullPath;
    if (FindByKey(item.key)) return AddResult::AlreadyListed;
    if (ItemCount() >= kMaxRecordCount) return AddResult::Full;
    if (!PathExists(item.path)) return AddResult::NotFound;
    if (!StoreInStep()) return AddResult::StoreFailed;

    const int row = ItemCount();
    const std::string date = NowAsDateText();
    if (!m_store.WriteRecords(row, {TextOf(item.path, date, type, ItemHidden)})) {
        LoseStep(NamesOfNumbers(row, row + 1));
        return AddResult::StoreFailed;
    }
    const DiskChange change = SetItemHidden(item.path, true);
    if (change == DiskChange::Changed) NotifyItemHidden(item.path);
    // The disk decides the recorded state: a failed hide leaves the item visible.
    const int state = change == DiskChange::Failed ? ItemShown : ItemHidden;
    AppendRecord(item.path, item.key, date, type, state, true);
    m_rows.SetRowCount(ItemCount());
    if (state == ItemHidden) return AddResult::Added;
    if (!StoreStates({row}, ItemShown)) LoseStep();
    return AddResult::AddedShownBecauseHideFailed;
}

Catalogue::MergeOutcome Catalogue::MergeItems(const std::vector<BackupEntry>& entries,
                                              Progress& progress) {
    MergeOutcome outcome;
    if (!StoreInStep()) {
        outcome.storeFailed = true;
        return outcome;
    }
    BulkWalk walk(progress, static_cast<int>(entries.size()));
    std::set<std::string> batchKeys;
    std::vector<BackupEntry> batch;
    for (const BackupEntry& entry : entries) {
        const ItemPath item = ExamineItemPath(entry.path);
        if (item.standing == PathStanding::Guarded) {
            outcome.guarded.push_back(item.path);
        } else if (item.standing != PathStanding::Accepted ||
                   (entry.state != ItemHidden && entry.state != ItemShown)) {
            outcome.unreachable.push_back(entry.path.substr(0, entry.path.find('\0')));
        } else if (FindByKey(item.key) || !batchKeys.insert(item.key).second) {
            // already listed: its own record stays
        } else if (ItemCount() + static_cast<int>(batch.size()) >= kMaxRecordCount) {
            ++outcome.overLimit;
        } else if (!PathExists(item.path)) {
            outcome.unreachable.push_back(item.path);
        } else {
            batch.push_back({item.path, entry.date.substr(0, kMaxDateLength),
                             entry.type == ItemFile ? ItemFile : ItemFolder, entry.state});
            if (batch.size() < kBatchSize) continue;
            if (!MergeBatch(batch, outcome, walk)) break;
            batchKeys.clear();
            continue;
        }
        if (!walk.Step()) break;
    }
    MergeBatch(batch, outcome, walk);
    m_rows.SetRowCount(ItemCount());
    return outcome;
}

Catalogue::MergeOutcome Catalogue::AddItems(const std::vector<std::string>& paths, Progress& progress) {
    const std::string date = NowAsDateText();
    std::vector<BackupEntry> entries;
    entries.reserve(paths.size());
    for (const std::string& path : paths)
        entries.push_back({path, date, IsFolder(path) ? ItemFolder : ItemFile, ItemHidden});
    return MergeItems(entries, progress);
}

bool Catalogue::MergeBatch(std::vector<BackupEntry>& batch, MergeOutcome& outcome,
                           BulkWalk& walk) {
    if (batch.empty() || walk.Stopped()) {
        batch.clear();
        return !walk.Stopped();
    }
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
        if (walk.Stopped()) break; // stored but untouched: leaves the store below
        if (walk.Apply(entry.path, entry.state)) {
            AppendRecord(entry.path, IdentityKey(entry.path), entry.date, entry.type, entry.state,
                         true);
            applied.push_back(TextOf(entry.path, entry.date, entry.type, entry.state));
        } else {
            outcome.unreachable.push_back(entry.path);
        }
        walk.Step();
    }
    batch.clear();
    if (ItemCount() == end) return !walk.Stopped();
    // Items that did not change stay unchanged and leave the store again.
    if (m_store.WriteRecords(first, applied) &&
        m_store.DeleteValues(NamesOfNumbers(ItemCount(), end)))
        return !walk.Stopped();
    LoseStep(NamesOfNumbers(ItemCount(), end));
    outcome.storeFailed = true;
    return false;
}

BackupContent Catalogue::EncodeForBackup() const {
    // Straight from the records: a large catalogue is not copied on the way.
    return BackupContent(m_records);
}

ItemRecord& Catalogue::AppendRecord(const std::string& path, const std::string& key,
                                    const std::string& date, int type, int state,
                                    bool mayChangeDisk) {
    auto record = std::make_unique<ItemRecord>();
    record->path = path.substr(0, kMaxPathLength);
    record->date = date.substr(0, kMaxDateLength);
    record->type = type;
    record->state = state;
    record->mayChangeDisk = mayChangeDisk;
    return Adopt(std::move(record), key);
}

ItemRecord& Catalogue::Adopt(std::unique_ptr<ItemRecord> record, const std::string& key) {
    m_byKey.emplace(std::hash<std::string>()(key), record.get());
    m_records.push_back(std::move(record));
    return *m_records.back();
}

ItemRecord* Catalogue::FindByKey(const std::string& key) const {
    const auto [first, end] = m_byKey.equal_range(std::hash<std::string>()(key));
    for (auto candidate = first; candidate != end; ++candidate)
        if (IdentityKey(candidate->second->path) == key) return candidate->second;
    return nullptr;
}

void Catalogue::Forget(const ItemRecord& record) {
    const auto [first, end] = m_byKey.equal_range(std::hash<std::string>()(IdentityKey(record.path)));
    for (auto candidate = first; candidate != end; ++candidate)
        if (candidate->second == &record) {
            m_byKey.erase(candidate);
            return;
        }
}

ItemRecord* Catalogue::RecordAt(int row) const {
    if (row < 0 || row >= ItemCount()) return nullptr;
    return m_records[row].get();
}

ItemRecord* Catalogue::FindRecord(const std::string& path) const {
    return FindByKey(ExamineItemPath(path).key);
}

Catalogue::ChangeResult Catalogue::ShowItem(int row) {
    const ItemRecord* record = RecordAt(row);
    if (!record || !record->mayChangeDisk) return ChangeResult::DiskFailed;
    if (!StoreInStep()) return ChangeResult::StoreFailed;
    const DiskChange change = SetItemHidden(record->path, false);
    if (change == DiskChange::Failed) return ChangeResult::DiskFailed;
    if (!StoreStates({row}, ItemShown)) {
        if (change == DiskChange::Changed) SetItemHidden(record->path, true); // stored as hidden
        LoseStep();
        return ChangeResult::StoreFailed;
    }
    if (change == DiskChange::Changed) NotifyItemShown(record->path, record->type != ItemFile);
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
    const DiskChange change = SetItemHidden(record->path, true);
    if (change == DiskChange::Failed) {
        if (!StoreStates({row}, ItemShown)) LoseStep();
        return ChangeResult::DiskFailed;
    }
    if (change == DiskChange::Changed) NotifyItemHidden(record->path);
    SetRowStates({row}, ItemHidden);
    return ChangeResult::Changed;
}

Catalogue::BulkResult Catalogue::ShowAll(Progress& progress) {
    BulkResult result;
    const std::vector<int> hidden = RowsInState(ItemHidden, result);
    if (hidden.empty()) return result;
    if (!StoreInStep()) return {result.allChanged, false};
    BulkWalk walk(progress, static_cast<int>(hidden.size()));
    std::vector<int> shown;
    for (int row : hidden) {
        if (walk.Apply(m_records[row]->path, ItemShown))
            shown.push_back(row);
        else
            result.allChanged = false;
        if (!walk.Step()) break;
    }
    if (!StoreStates(shown, ItemShown)) {
        for (int row : shown) SetItemHidden(m_records[row]->path, true); // stored as hidden
        LoseStep();
        return {result.allChanged, false};
    }
    SetRowStates(shown, ItemShown);
    return result;
}

Catalogue::BulkResult Catalogue::HideAll(Progress& progress) {
    BulkResult result;
    const std::vector<int> visible = RowsInState(ItemShown, result);
    if (visible.empty()) return result;
    if (!StoreInStep()) return {result.allChanged, false};
    BulkWalk walk(progress, static_cast<int>(visible.size()));
    for (std::size_t start = 0; start < visible.size() && !walk.Stopped(); start += kBatchSize) {
        const std::vector<int> batch(visible.begin() + start,
                                     visible.begin() + std::min(start + kBatchSize, visible.size()));
        if (!HideBatch(batch, walk, result)) return {result.allChanged, false};
    }
    return result;
}

bool Catalogue::HideBatch(const std::vector<int>& rows, BulkWalk& walk, BulkResult& result) {
    if (!StoreStates(rows, ItemHidden)) {
        if (!StoreStates(rows, ItemShown)) LoseStep();
        return false;
    }
    std::vector<int> hidden, untouched;
    for (int row : rows) {
        if (walk.Stopped())
            untouched.push_back(row);
        else if (walk.Apply(m_records[row]->path, ItemHidden))
            hidden.push_back(row);
        else {
            untouched.push_back(row);
            result.allChanged = false;
        }
        if (!walk.Stopped()) walk.Step();
    }
    SetRowStates(hidden, ItemHidden);
    if (StoreStates(untouched, ItemShown)) return true;
    LoseStep();
    return false;
}

Catalogue::ChangeResult Catalogue::RemoveItem(int row) {
    const ItemRecord* record = RecordAt(row);
    if (!record) return ChangeResult::DiskFailed;
    if (!StoreInStep()) return ChangeResult::StoreFailed;
    BulkWalk walk(NoProgress(), 1);
    if (!walk.MadeVisible(*record)) return ChangeResult::DiskFailed;
    return RemoveItems({row}) ? ChangeResult::Changed : ChangeResult::StoreFailed;
}

Catalogue::BulkResult Catalogue::RemoveAll(Progress& progress) {
    if (!StoreInStep()) return {true, false};
    BulkWalk walk(progress, ItemCount());
    std::vector<int> removed;
    std::size_t walked = 0;
    for (int row = 0; row < ItemCount(); ++row) {
        ++walked;
        if (walk.MadeVisible(*m_records[row])) removed.push_back(row);
        if (!walk.Step()) break;
    }
    return {removed.size() == walked, RemoveItems(removed)};
}

std::vector<int> Catalogue::RowsInState(int state, BulkResult& result) const {
    std::vector<int> rows;
    for (int row = 0; row < ItemCount(); ++row) {
        const ItemRecord& record = *m_records[row];
        if (record.state != state) continue;
        if (record.mayChangeDisk)
            rows.push_back(row);
        else
            result.allChanged = false; // listed, but never changed on disk
    }
    return rows;
}

void Catalogue::SetRowStates(const std::vector<int>& rows, int state) {
    for (int row : rows) m_records[row]->state = state;
    if (!rows.empty()) m_rows.RedrawRows(rows.front(), rows.back());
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
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        Forget(*m_records[*row]);
        m_records.erase(m_records.begin() + *row);
        firstRemoved = *row;
    }
    if (firstRemoved == oldCount) return true;
    // A removed row's selection must not pass to the item that takes its place.
    m_rows.ClearSelection();
    m_rows.SetRowCount(ItemCount());
    return RebuildCatalogue(firstRemoved, oldCount);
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
    m_records.clear();
    m_byKey.clear();
    m_rows.SetRowCount(0);
}
