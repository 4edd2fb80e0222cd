/*
 * Keeps the item records, their identity index and their stored numbers in step, and runs each
 * command that changes disk and store in the order the catalogue's promise needs. LoadCatalogue
 * fills m_records through AdoptStored, which indexes each record by the key of its spelling.
 * Before a command changes the disk, ResolveRecords swaps those keys for the keys of the objects
 * the paths reach and merges duplicates. Single commands go through ChangeOnDisk. ApplyStates, the
 * merges and the bulk commands share a BulkWalk that counts progress, latches a stop and gathers
 * folder notices. Every removal goes through RemoveItems, which unindexes the records and
 * renumbers the store.
 */
#include "catalogue/catalogue.h"

#include "catalogue/item_path.h"
#include "catalogue/stored_catalogue.h"
#include "catalogue/stored_values.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {
// Dates are cut to this many characters when a record is made or a backup entry is batched.
constexpr std::string::size_type kMaxDateLength = 99;
} // namespace

// Lives for one command; the failure reason is held by reference, so the catalogue's
// m_diskFailureReason sees the latest disk failure of the walk.
class BulkWalk {
public:
    // A failed change leaves the disk's reason in `failureReason`.
    BulkWalk(ItemDisk& disk, Progress& progress, int total, std::uint32_t& failureReason)
        : m_disk(disk), m_progress(progress), m_total(total), m_failureReason(failureReason),
          m_notices(disk) {}
    // One more item through; false once the user asked to stop.
    bool Step() {
        // Once stopped, the walk stays stopped and the short-circuit keeps Progress from being
        // asked again; m_done still grows on each call, so a total of 3 reports 1, 2 and 3.
        m_stopped = m_stopped || !m_progress.Step(++m_done, m_total);
        return !m_stopped;
    }
    bool Stopped() const { return m_stopped; }
    // Applies a state to one item; a real change is told to the shell at the end.
    bool Apply(const std::string& path, int state) {
        // Any outcome other than Failed counts as success, including an item that needed no
        // change.
        const DiskChange change = SetItemHidden(m_disk, path, state == ItemHidden);
        if (change == DiskChange::Changed) m_notices.Add(path);
        if (change == DiskChange::Failed) m_failureReason = m_disk.LastFailure();
        return change != DiskChange::Failed;
    }
    // Makes an item visible before it leaves the catalogue. False when it may
    // stay hidden on disk: it exists and cannot be shown, or it was last hidden
    // and cannot be reached. The disk is asked even for an item recorded as shown:
    // a failed store may have left it hidden.
    bool MadeVisible(const ItemRecord& record) {
        // A record that may not change the disk is let go without asking it; otherwise a
        // successful show settles it.
        if (!record.mayChangeDisk || Apply(record.path, ItemShown)) return true;
        // The show failed: a record of a shown item may leave, a hidden one only when the disk
        // reports it gone.
        return record.state != ItemHidden || m_disk.ItemIsGone(record.path);
    }

private:
    ItemDisk& m_disk;
    Progress& m_progress;
    int m_total;
    std::uint32_t& m_failureReason;
    int m_done = 0;
    bool m_stopped = false;
    // Gathers the paths Apply really changed, on the same disk.
    FolderNotices m_notices;
};

Catalogue::Catalogue(CatalogueStore& store, ItemDisk& disk) : m_store(store), m_disk(disk) {}

void Catalogue::TellRowCount() {
    if (m_rows) m_rows->RowCountChanged(ItemCount());
}

int Catalogue::LoadCatalogue() {
    StoredRecords stored;
    // True means the values came from the safety copy, so the registry is not enumerated and the
    // copy is not merged in again below.
    const bool fromCopy = m_store.ReadUnchanged(stored);
    if (!fromCopy && !m_store.ReadAll(stored)) {
        // Nothing is listed, and 0 counts as listed again.
        m_numbers.Unread();
        return 0;
    }

    std::vector<std::unique_ptr<ItemRecord>> records = stored.Finish();
    m_records.reserve(records.size());
    bool storeAnew = !stored.Contiguous();
    for (std::unique_ptr<ItemRecord>& record : records)
        storeAnew = AdoptStored(std::move(record)) != Adoption::AsStored || storeAnew;
    // Rows before this count came from the store read; later rows are items the copy held and the
    // registry lacked.
    const int fromRegistry = ItemCount();
    if (!fromCopy) ListAgainWhatTheCopyHolds();
    TellRowCount();
    // The copy first: renumbering it in the registry's order could overwrite the
    // only record of an item that the copy holds under another number. Written
    // anew, the copy records the key's time, so that the next start reads it.
    if (!fromCopy) m_numbers.StoreCopy(!storeAnew && ItemCount() == fromRegistry);
    // A rewrite stores every row from number 0; otherwise only the rows the copy added are stored.
    // Example: 10 rows read and 2 added from the copy give Renumber(10, 10) and a result of 2.
    if (storeAnew)
        m_numbers.Renumber(0, 0, stored.NamesFrom(ItemCount()));
    else if (ItemCount() > fromRegistry)
        m_numbers.Renumber(fromRegistry, fromRegistry);
    return ItemCount() - fromRegistry;
}

void Catalogue::ListAgainWhatTheCopyHolds() {
    StoredRecords stored;
    m_store.ReadCopy(stored);
    for (std::unique_ptr<ItemRecord>& record : stored.Finish()) {
        // Stops once the catalogue holds kMaxRecordCount items.
        if (ItemCount() >= kMaxRecordCount) break;
        // An item already listed comes back as AlreadyListed and its record is dropped.
        AdoptStored(std::move(record));
    }
}

Catalogue::Adoption Catalogue::AdoptStored(std::unique_ptr<ItemRecord> record) {
    // The spelling gives the key here; ResolveRecords later replaces it with the key of the object
    // reached.
    const ItemPath item = ExamineItemPath(m_disk, record->path);
    if (FindByKey(item.key)) return Adoption::AlreadyListed; // the first record of an item wins
    const int state = record->state == ItemShown ? ItemShown : ItemHidden;
    // As stored only when neither the state nor the spelling had to change.
    const bool asStored = state == record->state && item.path == record->path;
    record->state = state;
    if (item.path != record->path) record->path = item.path;
    record->mayChangeDisk = item.standing == PathStanding::Accepted;
    // Only an accepted path may change the disk and waits to be resolved; any other record counts
    // as resolved at once and never enters m_unresolved.
    record->resolved = !record->mayChangeDisk;
    Adopt(std::move(record), item.key);
    return asStored ? Adoption::AsStored : Adoption::Respelled;
}

void Catalogue::ApplyStates(Progress& progress) {
    BulkWalk walk(m_disk, progress, ItemCount(), m_diskFailureReason);
    bool resolvedAll = false;
    // ItemCount() is read on each pass because ResolveRecords may remove merged rows.
    for (int row = 0; row < ItemCount(); ++row) {
        const ItemRecord* record = m_records[row].get();
        // Resolution runs at most once, and only when an unresolved record must change the disk,
        // so a start whose items already agree makes no resolution calls.
        if (!resolvedAll && !record->resolved && record->mayChangeDisk &&
            DiffersOnDisk(m_disk, record->path, record->state == ItemHidden)) {
            resolvedAll = true;
            // Returns the record's new row, or that of the earlier item it merged into: a record
            // at row 3 naming the item of row 1 returns 1.
            row = ResolveRecords(row);
            // Merged into an item listed before it: that one is applied already.
            if (m_records[row].get() != record) continue;
        }
        // Every record that may change the disk is applied, not only the one that differed.
        if (record->mayChangeDisk)
            walk.Apply(record->path, record->state); // a missing item stays listed
        if (!walk.Step()) return;
    }
}

const char* Catalogue::CellText(int row, int column) const {
    const ItemRecord* record = RecordAt(row);
    // An out-of-range row, like an unknown column, reads as empty text.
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
    // Resolving first lets FindByKey compare the new item with the objects every listed record
    // reaches.
    ResolveRecords();
    const ItemPath item = ResolveItemPath(m_disk, path);
    // The checks run in order: a guarded path is reported as guarded even when it is listed or
    // missing.
    if (item.standing == PathStanding::Guarded) return AddResult::Guarded;
    if (item.standing == PathStanding::NotAddressable) return AddResult::NotAddressable;
    if (item.standing != PathStanding::Accepted) return AddResult::NotAFullPath;
    if (FindByKey(item.key)) return AddResult::AlreadyListed;
    if (ItemCount() >= kMaxRecordCount) return AddResult::Full;
    if (!item.resolved) return AddResult::NotFound;
    if (!m_numbers.InStep()) return AddResult::StoreFailed;

    const int row = ItemCount();
    const std::string date = NowAsDateText(m_disk);
    // Stored as hidden before it is hidden, so a kill between the two leaves a record of a visible
    // item, never a hidden item without one.
    if (!m_numbers.StoreAhead(row, {StoredNumbers::TextOf(item.path, date, type, ItemHidden)}))
        return AddResult::StoreFailed;
    const DiskChange change = ChangeOnDisk(item.path, true);
    // The shell hears only of a real change.
    if (change == DiskChange::Changed) m_disk.NotifyItemHidden(item.path);
    // The disk decides the recorded state: a failed hide leaves the item visible.
    const int state = change == DiskChange::Failed ? ItemShown : ItemHidden;
    AppendRecord(item.path, item.key, date, type, state);
    TellRowCount();
    if (state == ItemHidden) return AddResult::Added;
    // The stored text said hidden; the row's number is stored again as shown to match the record.
    m_numbers.StoreStates({row}, ItemShown);
    return AddResult::AddedShownBecauseHideFailed;
}

Catalogue::MergeOutcome Catalogue::MergeItems(const std::vector<BackupEntry>& entries,
                                              Progress& progress) {
    MergeOutcome outcome;
    ResolveRecords();
    // Nothing is stored or changed while the numbers are out of step; the whole merge reports a
    // store failure.
    if (!m_numbers.InStep()) {
        outcome.storeFailed = true;
        return outcome;
    }
    BulkWalk walk(m_disk, progress, static_cast<int>(entries.size()), m_diskFailureReason);
    // Keys of entries waiting in the batch: their records are not indexed until MergeBatch appends
    // them, so FindByKey alone would let a second spelling of the same item in twice.
    std::set<std::string> batchKeys;
    std::vector<Entering> batch;
    for (const BackupEntry& entry : entries) {
        const ItemPath item = ResolveItemPath(m_disk, entry.path);
        if (item.standing == PathStanding::Guarded) {
            outcome.guarded.push_back(item.path);
        } else if (item.standing == PathStanding::NotAddressable) {
            outcome.unaddressable.push_back(item.path);
        } else if (item.standing != PathStanding::Accepted ||
                   (entry.state != ItemHidden && entry.state != ItemShown)) {
            // The path as given, cut at its first NUL character.
            outcome.unreachable.push_back(entry.path.substr(0, entry.path.find('\0')));
        } else if (FindByKey(item.key) || !batchKeys.insert(item.key).second) {
            // already listed: its own record stays
        } else if (ItemCount() + static_cast<int>(batch.size()) >= kMaxRecordCount) {
            // The pending batch counts towards the limit: with 5 free places and 5 entries
            // batched, the next entry is refused.
            ++outcome.overLimit;
        } else if (!item.resolved) {
            outcome.unreachable.push_back(item.path);
        } else {
            // A type other than ItemFile enters as a folder; the date is cut to kMaxDateLength.
            batch.push_back({{item.path, entry.date.substr(0, kMaxDateLength),
                              entry.type == ItemFile ? ItemFile : ItemFolder, entry.state},
                             item.key});
            // A full batch is stored and applied now; its keys are then indexed or out of the
            // catalogue, so the set starts over. MergeBatch steps the walk for each entry it
            // handles, so these entries skip the Step below.
            if (static_cast<int>(batch.size()) < kBatchSize) continue;
            if (!MergeBatch(batch, outcome, walk)) break;
            batchKeys.clear();
            continue;
        }
        // Entries that never reach a batch still count one step each.
        if (!walk.Step()) break;
    }
    // The last partial batch; MergeBatch does nothing with an empty batch or a stopped walk.
    MergeBatch(batch, outcome, walk);
    TellRowCount();
    return outcome;
}

Catalogue::MergeOutcome Catalogue::AddItems(const std::vector<std::string>& paths,
                                            Progress& progress) {
    const std::string date = NowAsDateText(m_disk);
    std::vector<BackupEntry> entries;
    entries.reserve(paths.size());
    for (const std::string& path : paths)
        entries.push_back({path, date, IsFolder(m_disk, path) ? ItemFolder : ItemFile, ItemHidden});
    return MergeItems(entries, progress);
}

bool Catalogue::MergeBatch(std::vector<Entering>& batch, MergeOutcome& outcome, BulkWalk& walk) {
    if (batch.empty() || walk.Stopped()) {
        batch.clear();
        // Returning !Stopped lets MergeItems end the loop after a stop.
        return !walk.Stopped();
    }
    // The batch is stored under numbers first to end - 1 before any item changes on disk.
    const int first = ItemCount();
    const int end = first + static_cast<int>(batch.size());
    std::vector<StoredRecordText> texts;
    for (const auto& [entry, key] : batch)
        texts.push_back(StoredNumbers::TextOf(entry.path, entry.date, entry.type, entry.state));
    if (!m_numbers.StoreAhead(first, texts)) {
        outcome.storeFailed = true;
        batch.clear();
        return false;
    }
    for (const auto& [entry, key] : batch) {
        if (walk.Stopped()) break; // stored but untouched: leaves the store below
        if (walk.Apply(entry.path, entry.state))
            AppendRecord(entry.path, key, entry.date, entry.type, entry.state);
        else
            outcome.unreachable.push_back(entry.path);
        walk.Step();
    }
    batch.clear();
    // Every entry was appended: rows and stored numbers match.
    if (ItemCount() == end) return !walk.Stopped();
    // Items that did not change stay unchanged and leave the store again.
    if (m_numbers.Renumber(first, end)) return !walk.Stopped();
    outcome.storeFailed = true;
    return false;
}

BackupContent Catalogue::EncodeForBackup() const {
    // Straight from the records: a large catalogue is not copied on the way.
    return BackupContent(m_records);
}

ItemRecord& Catalogue::AppendRecord(const std::string& path, const std::string& key,
                                    const std::string& date, int type, int state) {
    auto record = std::make_unique<ItemRecord>();
    // Path and date are cut to their limits; the record counts as resolved, its key having come
    // from a resolved path.
    record->path = path.substr(0, kMaxPathLength);
    record->date = date.substr(0, kMaxDateLength);
    record->type = type;
    record->state = state;
    record->resolved = true;
    return Adopt(std::move(record), key);
}

ItemRecord& Catalogue::Adopt(std::unique_ptr<ItemRecord> record, const std::string& key) {
    // Indexed before the move: moving the unique_ptr keeps the record's address, so the index
    // pointer stays valid.
    Index(*record, key);
    m_records.push_back(std::move(record));
    return *m_records.back();
}

void Catalogue::Index(ItemRecord& record, const std::string& key) {
    // Only the hash is the map key; FindByKey tells apart records sharing it through KeyOf.
    m_byKey.emplace(std::hash<std::string>()(key), &record);
    if (!record.resolved)
        ++m_unresolved;
    else if (key != m_disk.IdentityKey(record.path))
        m_objectKeys.emplace(&record, key);
}

void Catalogue::Unindex(const ItemRecord& record) {
    // KeyOf must run before m_objectKeys loses the record, or an alias key would be hashed as its
    // spelling's key.
    const auto [first, end] = m_byKey.equal_range(std::hash<std::string>()(KeyOf(record)));
    for (auto candidate = first; candidate != end; ++candidate)
        if (candidate->second == &record) {
            m_byKey.erase(candidate);
            break;
        }
    m_objectKeys.erase(&record);
    if (!record.resolved) --m_unresolved;
}

std::string Catalogue::KeyOf(const ItemRecord& record) const {
    const auto objectKey = m_objectKeys.find(&record);
    return objectKey != m_objectKeys.end() ? objectKey->second : m_disk.IdentityKey(record.path);
}

ItemRecord* Catalogue::FindByKey(const std::string& key) const {
    const auto [first, end] = m_byKey.equal_range(std::hash<std::string>()(key));
    for (auto candidate = first; candidate != end; ++candidate)
        if (KeyOf(*candidate->second) == key) return candidate->second;
    return nullptr;
}

int Catalogue::ResolveRecords(int row) {
    // With nothing unresolved, no file system call is made and no row moves.
    if (m_unresolved == 0) return row;
    // Null when row is out of range, and then row comes back unchanged at the end.
    const ItemRecord* followed = RecordAt(row);
    std::vector<int> merged;
    for (int at = 0; at < ItemCount(); ++at) {
        ItemRecord& record = *m_records[at];
        if (record.resolved) continue;
        const ItemPath item = ResolveItemPath(m_disk, record.path);
        if (!item.resolved) continue; // does not answer: known by its spelling for now
        // Unindexed first so FindByKey cannot find this record itself, and so m_unresolved drops
        // by one; Index below enters it again as resolved.
        Unindex(record);
        ItemRecord* first = FindByKey(item.key);
        record.resolved = true;
        record.mayChangeDisk = item.standing == PathStanding::Accepted;
        Index(record, item.key);
        if (!first) continue;
        // Both name one item: the one listed first stays; the other leaves the
        // index at once, so that each item is indexed once, and is not resolved
        // again on the way.
        const int firstRow = static_cast<int>(
            std::find_if(m_records.begin(), m_records.end(),
                         [first](const auto& candidate) { return candidate.get() == first; }) -
            m_records.begin());
        // The earlier row stays: if row 3 resolves to the item of row 1, row 3 leaves and a
        // followed row 3 maps to 1.
        ItemRecord* kept = firstRow < at ? first : &record;
        ItemRecord* later = firstRow < at ? &record : first;
        if (followed == later) followed = kept;
        Unindex(*later);
        // Marked resolved so the loop skips it and the Unindex in RemoveItems does not lower
        // m_unresolved a second time.
        later->resolved = true;
        merged.push_back(std::max(firstRow, at));
    }
    if (merged.empty()) return row;
    // RemoveItems needs ascending rows.
    std::sort(merged.begin(), merged.end());
    RemoveItems(merged);
    // Rows after a removed one moved up, so the followed record is found by address.
    for (int at = 0; at < ItemCount(); ++at)
        if (m_records[at].get() == followed) return at;
    return row;
}

DiskChange Catalogue::ChangeOnDisk(const std::string& path, bool hidden) {
    const DiskChange change = SetItemHidden(m_disk, path, hidden);
    if (change == DiskChange::Failed) m_diskFailureReason = m_disk.LastFailure();
    return change;
}

ItemRecord* Catalogue::RecordAt(int row) const {
    if (row < 0 || row >= ItemCount()) return nullptr;
    return m_records[row].get();
}

ItemRecord* Catalogue::FindRecord(const std::string& path) const {
    return FindByKey(ResolveItemPath(m_disk, path).key);
}

bool Catalogue::Lists(const ItemPath& item) const {
    return FindByKey(item.key) || FindByKey(m_disk.IdentityKey(item.path));
}

Catalogue::ChangeResult Catalogue::ShowItem(int row) {
    // Cleared so the reason covers only this command's disk failure.
    m_diskFailureReason = 0;
    // Row may now be that of the item this record merged into.
    row = ResolveRecords(row);
    const ItemRecord* record = RecordAt(row);
    // An out-of-range row, like a record that may not change the disk, reports DiskFailed.
    if (!record || !record->mayChangeDisk) return ChangeResult::DiskFailed;
    if (!m_numbers.InStep()) return ChangeResult::StoreFailed;
    // Towards visible the disk changes first: a kill before the store leaves a visible item still
    // listed.
    const DiskChange change = ChangeOnDisk(record->path, false);
    if (change == DiskChange::Failed) return ChangeResult::DiskFailed;
    if (!m_numbers.StoreStates({row}, ItemShown)) {
        // Only a real change is undone; an item that was visible already is left as it was.
        if (change == DiskChange::Changed)
            SetItemHidden(m_disk, record->path, true); // stored as hidden
        return ChangeResult::StoreFailed;
    }
    if (change == DiskChange::Changed)
        m_disk.NotifyItemShown(record->path, record->type != ItemFile);
    SetRowStates({row}, ItemShown);
    return ChangeResult::Changed;
}

Catalogue::ChangeResult Catalogue::HideItem(int row) {
    m_diskFailureReason = 0;
    row = ResolveRecords(row);
    const ItemRecord* record = RecordAt(row);
    if (!record || !record->mayChangeDisk) return ChangeResult::DiskFailed;
    if (!m_numbers.InStep()) return ChangeResult::StoreFailed;
    // Towards hidden the store changes first, so a hidden item is never missing from the store.
    if (!m_numbers.StoreStates({row}, ItemHidden)) return ChangeResult::StoreFailed;
    const DiskChange change = ChangeOnDisk(record->path, true);
    if (change == DiskChange::Failed) {
        // The store goes back to shown, matching the disk that did not change.
        m_numbers.StoreStates({row}, ItemShown);
        return ChangeResult::DiskFailed;
    }
    if (change == DiskChange::Changed) m_disk.NotifyItemHidden(record->path);
    SetRowStates({row}, ItemHidden);
    return ChangeResult::Changed;
}

Catalogue::BulkResult Catalogue::ShowAll(Progress& progress) {
    // Show All takes the rows now hidden; Hide All takes those now shown.
    return ChangeAll(ItemHidden, &Catalogue::ShowBatch, progress);
}

Catalogue::BulkResult Catalogue::HideAll(Progress& progress) {
    return ChangeAll(ItemShown, &Catalogue::HideBatch, progress);
}

Catalogue::BulkResult Catalogue::ChangeAll(int fromState, BatchWork work, Progress& progress) {
    m_diskFailureReason = 0;
    ResolveRecords();
    BulkResult result;
    // Records that may not change the disk clear allChanged here, even when no row is left to
    // change.
    const std::vector<int> rows = RowsInState(fromState, result);
    if (rows.empty()) return result;
    if (!m_numbers.InStep()) return {result.allChanged, false};
    BulkWalk walk(m_disk, progress, static_cast<int>(rows.size()), m_diskFailureReason);
    // Batches of kBatchSize rows: 130 rows go as 64, 64 and 2. A stop ends the loop between
    // batches.
    for (std::size_t start = 0; start < rows.size() && !walk.Stopped(); start += kBatchSize) {
        const std::vector<int> batch(rows.begin() + start,
                                     rows.begin() + std::min(start + kBatchSize, rows.size()));
        // A store failure ends the command at once; earlier batches stay stored.
        if (!(this->*work)(batch, walk, result)) return {result.allChanged, false};
    }
    return result;
}

bool Catalogue::ShowBatch(const std::vector<int>& rows, BulkWalk& walk, BulkResult& result) {
    std::vector<int> shown;
    for (int row : rows) {
        // Disk first, then the store, only for the rows that changed.
        if (walk.Apply(m_records[row]->path, ItemShown))
            shown.push_back(row);
        else
            result.allChanged = false;
        // After a stop, the rest of the batch is not touched.
        if (!walk.Step()) break;
    }
    if (!m_numbers.StoreStates(shown, ItemShown)) {
        // The store still holds these as hidden, so the disk follows it back.
        for (int row : shown) SetItemHidden(m_disk, m_records[row]->path, true); // stored as hidden
        return false;
    }
    SetRowStates(shown, ItemShown);
    return true;
}

bool Catalogue::HideBatch(const std::vector<int>& rows, BulkWalk& walk, BulkResult& result) {
    // The whole batch is stored as hidden before any disk change; on failure it is stored back as
    // shown.
    if (!m_numbers.StoreStates(rows, ItemHidden)) {
        m_numbers.StoreStates(rows, ItemShown);
        return false;
    }
    std::vector<int> hidden, untouched;
    for (int row : rows) {
        // Rows after a stop, and rows whose hide failed, are stored back as shown below.
        if (walk.Stopped())
            untouched.push_back(row);
        else if (walk.Apply(m_records[row]->path, ItemHidden))
            hidden.push_back(row);
        else {
            untouched.push_back(row);
            result.allChanged = false;
        }
        // Steps only while running, so the count ends at the row where the stop came.
        if (!walk.Stopped()) walk.Step();
    }
    SetRowStates(hidden, ItemHidden);
    // The result is that of storing the untouched rows back as shown.
    return m_numbers.StoreStates(untouched, ItemShown);
}

Catalogue::ChangeResult Catalogue::RemoveItem(int row) {
    m_diskFailureReason = 0;
    row = ResolveRecords(row);
    const ItemRecord* record = RecordAt(row);
    if (!record) return ChangeResult::DiskFailed;
    if (!m_numbers.InStep()) return ChangeResult::StoreFailed;
    // A one-item walk with no progress lets MadeVisible keep the disk's reason in
    // m_diskFailureReason.
    BulkWalk walk(m_disk, NoProgress(), 1, m_diskFailureReason);
    if (!walk.MadeVisible(*record)) return ChangeResult::DiskFailed;
    return RemoveItems({row}) ? ChangeResult::Changed : ChangeResult::StoreFailed;
}

Catalogue::BulkResult Catalogue::RemoveAll(Progress& progress) {
    m_diskFailureReason = 0;
    ResolveRecords();
    // Fails as a store failure before any disk change; allChanged stays true.
    if (!m_numbers.InStep()) return {true, false};
    BulkResult result;
    BulkWalk walk(m_disk, progress, ItemCount(), m_diskFailureReason);
    // Works back from the end: 130 items go as rows 66 to 129, 2 to 65 and 0 to 1, so each
    // RemoveItems stores again only the kept rows after its batch.
    for (int end = ItemCount(); end > 0 && !walk.Stopped(); end -= kBatchSize) {
        std::vector<int> visible;
        for (int row = std::max(0, end - kBatchSize); row < end; ++row) {
            if (walk.MadeVisible(*m_records[row]))
                visible.push_back(row);
            else
                result.allChanged = false;
            // A stop ends the batch early; the rows made visible so far still leave.
            if (!walk.Step()) break;
        }
        // Only rows made visible leave; the others stay listed.
        if (!RemoveItems(visible)) return {result.allChanged, false};
    }
    return result;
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
    // Redraws one span from the first to the last row given, covering any rows between; an empty
    // list redraws nothing.
    if (!rows.empty() && m_rows) m_rows->RowsChanged(rows.front(), rows.back());
}

bool Catalogue::RemoveItems(const std::vector<int>& rows) {
    if (rows.empty()) return true;
    const int oldCount = ItemCount();
    // Erasing from the back keeps the smaller row numbers still to erase valid.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        Unindex(*m_records[*row]);
        m_records.erase(m_records.begin() + *row);
    }
    // The observer hears the new count once for the whole removal.
    if (m_rows) m_rows->RowsRemoved(ItemCount());
    // Numbers from the first removed row to the old end are stored again: removing row 2 of 5
    // renumbers 2 to 4.
    return m_numbers.Renumber(rows.front(), oldCount);
}

void Catalogue::Clear() {
    // The store and m_numbers are left as they are; only the records, the index and the count go.
    m_records.clear();
    m_byKey.clear();
    m_objectKeys.clear();
    m_unresolved = 0;
    TellRowCount();
}
