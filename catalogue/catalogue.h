// The catalogue: the item records, the rows that show them and their stored
// values, kept in step. Row k shows record k, and record k is stored under number
// k. It reaches the files only through its disk and the registry only through its
// store, so the same rules run over Windows and over the simulated disk and store
// of the native tests; whoever shows the rows pulls their texts and is told when
// they change.
//
// The promise every operation keeps, at every moment and through a kill at any
// point: an item that this program has hidden on disk is in the stored
// catalogue. A change towards hidden is stored before the disk changes; a change
// towards visible reaches the disk before the store. An item leaves the catalogue
// only when it is visible or provably gone. Each item is one record, under the
// canonical spelling of its path, one identity per item (item_path.h).
//
// Identity is the object the file system reaches. A path that enters (add,
// restore, drop) is resolved before anything is stored or hidden. A loaded
// record is known by its spelling, so that a start costs no file system call per
// item; before the first command that changes the disk (or the first item the
// start-up apply must change) every loaded record is resolved, and one that turns
// out to name an item listed before it merges into that item. A record that does
// not answer keeps its spelling's identity and is resolved again next time.
#pragma once

#include "backup/backup_entry.h"
#include "catalogue/catalogue_store.h"
#include "catalogue/item_disk.h"
#include "catalogue/item_path.h"
#include "catalogue/item_record.h"
#include "catalogue/progress.h"
#include "catalogue/stored_numbers.h"
#include "framework/row_source.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One bulk command under way: its progress, whether it was stopped, and the
// folders the shell will hear of.
class BulkWalk;

class Catalogue : public RowSource {
public:
    // Bulk changes are stored, and made on disk, this many at a time.
    static constexpr int kBatchSize = 64;

    Catalogue(CatalogueStore& store, ItemDisk& disk);
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // Reads the stored catalogue into records and rows. Later records naming an
    // item already listed are dropped, states other than shown read as hidden, and
    // when anything stored differs from the rows (spellings, numbers, strays,
    // states) the records are stored anew. Items that the safety copy holds and the
    // registry lacks are listed again at the end, in their states, with their
    // dates (a removal reaches the copy first, so these were lost, not removed),
    // and the copy is rewritten from the rows. When nothing has written the
    // registry since the copy last held its values, the values are read from the
    // copy instead, and the registry is not enumerated. The disk is not touched. Returns how many
    // items were listed again. When the store cannot be read nothing is listed, and every change
    // fails as a store failure: a record written now could overwrite one the store holds.
    int LoadCatalogue();
    // Applies each item's stored state to the disk, changing only items whose
    // hidden and system bits disagree (results ignored); the shell hears once per
    // folder that changed. A record that is not a full path or names a guarded
    // place, under any name, is never applied: the records are resolved before
    // the first change. Stopped, the rest waits for the next start.
    void ApplyStates(Progress& progress = NoProgress());

    // Row texts: the path, "Folder" or "File", "Hide" or "Show", the date.
    const char* CellText(int row, int column) const override;
    // Nobody is told until an observer is set.
    void SetRowObserver(RowObserver* observer) override { m_rows = observer; }

    enum class AddResult {
        Added,
        AddedShownBecauseHideFailed,
        AlreadyListed,
        NotAFullPath,
        NotAddressable, // a name the file system would not reach as written
        Guarded,
        NotFound,
        Full,
        StoreFailed, // nothing changed on disk
    };
    // Adds an existing folder (type 0) or file (type 1) at the end, dated now:
    // stored as hidden, then hidden on disk. When hiding fails the item is listed
    // and stored as shown.
    AddResult AddItem(const std::string& path, int type);

    struct MergeOutcome {
        std::vector<std::string> unreachable; // or not a path, or a bad state
        std::vector<std::string> guarded;
        std::vector<std::string> unaddressable;
        int overLimit = 0; // entries refused because the catalogue was full
        bool storeFailed = false;
    };
    // Merges restored items in small batches: each batch is stored before its
    // items change on disk; an entry already listed is skipped silently; one that
    // cannot be reached or applied is skipped and its path returned. Stops at the
    // first store failure, or when stopped, with every item done so far stored.
    MergeOutcome MergeItems(const std::vector<BackupEntry>& entries,
                            Progress& progress = NoProgress());
    // Adds the folders and files of `paths` in that order, dated now and hidden,
    // as a merge does: refusals are returned, items already listed are skipped.
    MergeOutcome AddItems(const std::vector<std::string>& paths, Progress& progress = NoProgress());
    // The items in list order, laid out as a backup holds them.
    BackupContent EncodeForBackup() const;

    int ItemCount() const { return static_cast<int>(m_records.size()); }
    // Null outside 0..ItemCount()-1.
    ItemRecord* RecordAt(int row) const;
    // The record of the item that `path` names, in any spelling; null if none.
    ItemRecord* FindRecord(const std::string& path) const;
    // Resolves the loaded records not resolved yet, as the first command that
    // changes the disk does (a record naming an item listed before it merges),
    // so that Lists compares by the objects the records reach.
    void ResolveListed() { ResolveRecords(); }
    // The item `item` (as ResolveItemPath gives it) is listed: by the object its
    // path reaches, or by its spelling, the identity a record keeps while it
    // cannot be resolved.
    bool Lists(const ItemPath& item) const;

    // Why the latest failure happened, as the system's code (0 when it gave
    // none): of the store, for a command that could not store; of the disk, for
    // the items the latest show, hide or remove could not change.
    std::uint32_t StoreFailureReason() const { return m_numbers.FailureReason(); }
    std::uint32_t DiskFailureReason() const { return m_diskFailureReason; }

    enum class ChangeResult { Changed, DiskFailed, StoreFailed };
    // Show or hide one item. On any failure the disk, the record, the row and the
    // store keep (or get back) the old state. The shell hears of a real hide.
    ChangeResult ShowItem(int row);
    ChangeResult HideItem(int row);
    // Removes one item, made visible first. An item that cannot be shown and is
    // not provably gone stays (DiskFailed): dropping it would lose track of it.
    ChangeResult RemoveItem(int row);

    struct BulkResult {
        bool allChanged = true; // false when some item could not change
        bool stored = true;     // false when the store failed
    };
    // The same for every item not yet in that state; one failure does not stop
    // the others. The work goes in batches, each stored as it is done (towards
    // hidden before the disk changes, towards visible after), so that when stopped
    // or killed every item done so far is stored in its new state and the others
    // are untouched. The shell hears once per folder that changed. Remove All
    // works from the end of the list, so that each batch renumbers only the items
    // kept after it.
    BulkResult ShowAll(Progress& progress = NoProgress());
    BulkResult HideAll(Progress& progress = NoProgress());
    BulkResult RemoveAll(Progress& progress = NoProgress());

    // Forgets rows and records; nothing is stored.
    void Clear();

private:
    // Adopts the copy's records of items not listed.
    void ListAgainWhatTheCopyHolds();
    // Takes a stored record in under its canonical spelling, states other than
    // shown read as hidden, unless its item is listed already.
    enum class Adoption { AsStored, Respelled, AlreadyListed };
    Adoption AdoptStored(std::unique_ptr<ItemRecord> record);
    // Appends a record of a path just resolved.
    ItemRecord& AppendRecord(const std::string& path, const std::string& key,
                             const std::string& date, int type, int state);
    // Takes the record in at the end, known by its identity key.
    ItemRecord& Adopt(std::unique_ptr<ItemRecord> record, const std::string& key);
    // Enters the record in the identity index under `key`, or takes it out.
    void Index(ItemRecord& record, const std::string& key);
    void Unindex(const ItemRecord& record);
    // The key the record is indexed under.
    std::string KeyOf(const ItemRecord& record) const;
    ItemRecord* FindByKey(const std::string& key) const;
    // Resolves every record not yet resolved; a record naming an item listed
    // before it leaves (first wins). Returns where the item of `row` is now: its
    // own row, or that of the item it merged into (`row` itself when out of range).
    int ResolveRecords(int row = -1);
    // The rows of items in `state` that may change on disk; the others in it
    // count as not changed in `result`.
    std::vector<int> RowsInState(int state, BulkResult& result) const;
    // Sets the records' states and redraws their rows (the disk and store done).
    void SetRowStates(const std::vector<int>& rows, int state);
    // Shows or hides one batch of items, stored in the order the promise needs;
    // false when the store failed.
    using BatchWork = bool (Catalogue::*)(const std::vector<int>&, BulkWalk&, BulkResult&);
    bool ShowBatch(const std::vector<int>& rows, BulkWalk& walk, BulkResult& result);
    bool HideBatch(const std::vector<int>& rows, BulkWalk& walk, BulkResult& result);
    // Changes every item in `fromState` that may change on disk, a batch at a time.
    BulkResult ChangeAll(int fromState, BatchWork work, Progress& progress);
    // Removes the items of `rows` (ascending, distinct) from records, rows and
    // store; later items move up and are stored under their new numbers.
    bool RemoveItems(const std::vector<int>& rows);
    // An item about to enter, with the key its path resolved to.
    struct Entering {
        BackupEntry entry;
        std::string key;
    };
    // Adds one restored batch; false when the store failed.
    bool MergeBatch(std::vector<Entering>& batch, MergeOutcome& outcome, BulkWalk& walk);
    void TellRowCount();
    // SetItemHidden, keeping the disk's reason when it fails.
    DiskChange ChangeOnDisk(const std::string& path, bool hidden);

    CatalogueStore& m_store;
    ItemDisk& m_disk;
    RowObserver* m_rows = nullptr;
    std::vector<std::unique_ptr<ItemRecord>> m_records;
    StoredNumbers m_numbers{m_store, m_records};
    std::uint32_t m_diskFailureReason = 0;
    // By the hash of the identity key: the keys themselves are not kept, and a
    // hash shared by two items is told apart by their keys.
    std::unordered_multimap<std::size_t, ItemRecord*> m_byKey;
    // The keys of resolved records that differ from their spelling's key (an
    // alias spelling): the only keys a record's path does not give.
    std::unordered_map<const ItemRecord*, std::string> m_objectKeys;
    int m_unresolved = 0;
};
