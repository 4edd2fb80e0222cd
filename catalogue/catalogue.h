// The catalogue: the item records, the list rows that show them and their stored
// values, kept in step. Row k shows record k, and record k is stored under number
// k; every operation leaves the three agreeing.
#pragma once

#include "backup/backup_entry.h"
#include "catalogue/catalogue_store.h"
#include "catalogue/item_record.h"
#include "framework/list_view.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Catalogue {
public:
    Catalogue(ListView& rows, CatalogueStore& store);
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // Reads the stored catalogue into records and rows and applies each item's
    // state to the disk again (results ignored). When the stored numbers do not
    // match the rows (gaps, duplicates, strays), the records are stored anew.
    void LoadCatalogue();

    enum class AddResult { Added, AddedShownBecauseHideFailed, AlreadyListed };
    // Adds a folder (type 0) or file (type 1) at the end, hidden, dated now. When
    // hiding fails the item is recorded as shown. An already listed path changes
    // nothing.
    AddResult AddItem(const std::string& path, int type);

    // Merges restored items: a path already listed is skipped; an item whose
    // path cannot be reached, or whose recorded state cannot be applied to it, is
    // skipped and its path returned; every other item is hidden or shown as
    // recorded and added at the end with its recorded date and type.
    std::vector<std::string> MergeItems(const std::vector<BackupEntry>& entries);
    // The items in list order, laid out as a backup holds them.
    BackupContent EncodeForBackup() const;

    int ItemCount() const { return static_cast<int>(m_records.size()); }
    // Null outside 0..ItemCount()-1.
    ItemRecord* RecordAt(int row) const;
    ItemRecord* FindRecord(const std::string& path) const;

    // Show or hide one item: the disk first, then, only on success, the record,
    // the row and the stored state. Hiding tells the shell in either case. False
    // when the attribute call failed.
    bool ShowItem(int row);
    bool HideItem(int row);
    // The same for every item not yet in that state; the shell hears only of
    // items really hidden. False when some item failed (the others still change).
    bool ShowAll();
    bool HideAll();

    // Removes one item, made visible first. An item that exists but cannot be
    // shown stays (false): dropping it would lose track of a hidden item.
    bool RemoveItem(int row);
    // Removes every item the same way; false when some stayed.
    bool RemoveAll();

    // Stores records firstChangedRow.. under their row numbers, then deletes
    // the stored numbers from ItemCount() up to oldStoredCount. Writing before
    // deleting keeps every item stored at every moment.
    void RebuildCatalogue(int firstChangedRow, int oldStoredCount);
    // Rewrites the stored state values of `rows`.
    void StoreItemStates(const std::vector<int>& rows);

    // Deletes rows and records; nothing is stored.
    void Clear();

private:
    ItemRecord& AppendItem(const std::string& path, const std::string& date, int type, int state);
    // After the disk changed: the records, the rows' state texts and the stored
    // state values of `rows`.
    void SetItemStates(const std::vector<int>& rows, int state);
    // Removes the items of `rows` (ascending, distinct) from records, rows and
    // store; later items move up and are stored under their new numbers.
    void RemoveItems(const std::vector<int>& rows);
    ItemRecord& AppendRecord(const std::string& path, const std::string& date, int type, int state);
    void InsertRow(int row, const ItemRecord& record);

    ListView& m_rows;
    CatalogueStore& m_store;
    std::vector<std::unique_ptr<ItemRecord>> m_records;
    std::unordered_map<std::string, ItemRecord*> m_byPath;
};
