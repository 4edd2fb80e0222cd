// Times the catalogue's operations (load, add, show and hide all, backup, the
// removes, restore) on the real registry key, real files and a real list view,
// each next to the platform calls that the operation cannot do without; for
// backup and restore that includes one raw zlib pass over the same content.
// bench/run.sh builds and runs it; the targets it prints are for reading and
// never change the exit code.
//
// The raw calls get their own files, key and list view, made exactly like the
// catalogue's, and each operation runs on both sides back to back (which side goes
// first alternates between rounds), so that both meet the same machine. Each side
// keeps its best time: the short operations are timed several times in every
// round, and the smallest size runs several rounds.
//
// Usage: catalogue_bench [--sizes 1000,10000,100000]
#include "framework/program_key.h"
#include "bench_support.h"
#include "backup/backup_entry.h"
#include "backup/backup_file.h"
#include "backup/backup_image.h"
#include "catalogue/catalogue.h"
#include "catalogue/item_disk_win.h"
#include "catalogue/catalogue_store.h"
#include "catalogue/item_record.h"
#include "catalogue/path_scramble.h"
#include "catalogue/stored_catalogue.h"
#include "catalogue/stored_values.h"
#include "framework/list_view.h"

#include <windows.h>

#include <commctrl.h>
#include <zlib.h>
#include <psapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

// A sibling of the program's key, so that both sides pay for the same path.
constexpr char kRawKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\VNO raw calls";
constexpr int kCatalogueListId = 1;
constexpr int kRawListId = 2;
// A first round this small, not shown, so that neither side pays for loading DLLs.
constexpr int kWarmUpSize = 100;
// The short operations (adding one item, backup, removing the last) are timed this
// often in every round, the side that goes first changing each time: under Wine
// the first of two short calls right after a long operation pays a few tenths of a
// millisecond more.
constexpr int kRepeatsPerRound = 5;
// Wine reads a file's whole folder to look up a new name, and the shell's path
// parsing behind SHChangeNotify slows down with the folder's size and with every
// level of the path: one folder of 100,000 files would take quadratic time to fill
// and bury every notification.
constexpr int kItemsPerFolder = 100;

// From 10,000 items on a round takes a minute and more under Wine, mostly in
// SHChangeNotify; its operations are long enough for one round.
int RoundsFor(int size) { return size <= 1000 ? 3 : 1; }

bool g_unexpected = false;

void Expect(bool condition, const char* what, int size) {
    if (condition) return;
    std::printf("warning: %s at %s items did not end as expected\n", what, Grouped(size).c_str());
    g_unexpected = true;
}

// Wine reports the current pagefile use as its peak, so the benchmark samples it
// after every operation and keeps the highest.
SIZE_T g_peakPagefile = 0;

PROCESS_MEMORY_COUNTERS MemoryCounters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    g_peakPagefile = std::max(g_peakPagefile, counters.PeakPagefileUsage);
    return counters;
}

// --- The raw calls ---------------------------------------------------------------
// What each operation cannot avoid, one function per operation, in the order the
// catalogue makes the same calls. Value names and texts are made before the clock
// starts; `paths` mirrors the rows.

void RawSetText(HWND list, int row, int column, const char* text) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void RawInsertRow(HWND list, int row, const std::string& path) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<char*>(path.c_str());
    item.lParam = row;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    RawSetText(list, row, 1, "File");
    RawSetText(list, row, 2, "Hide");
    RawSetText(list, row, 3, kBenchDate);
}

void RawHide(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHA | SHCNF_FLUSH, path.c_str(), nullptr);
}

void RawShow(const std::string& path) { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }

// A removed item is visible again, and Explorer is told so: one notice for the
// folder of each item shown, as the catalogue gives for every folder it changed.
void RawTellFoldersOf(const std::vector<std::string>& paths) {
    std::string told;
    for (const std::string& path : paths) {
        const std::string folder = path.substr(0, path.find_last_of('\\'));
        if (folder == told) continue;
        SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSHNOWAIT, folder.c_str(), nullptr);
        told = folder;
    }
}

void RawSetStateTexts(HWND list, std::size_t count, const char* text) {
    for (std::size_t row = 0; row < count; ++row) RawSetText(list, static_cast<int>(row), 2, text);
}

// Every named state value rewritten with `text`, the key opened once.
void RawWriteStates(const std::vector<std::string>& names, const std::string& text) {
    HKEY key = OpenKey(kRawKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
    for (const std::string& name : names) SetText(key, name, text);
    CloseKey(key);
}

std::vector<std::string> StateNames(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t number = 0; number < count; ++number)
        names.push_back(StateValueName(static_cast<int>(number)));
    return names;
}

// Every value of the key read once, then each item given its row and hidden.
double RawLoad(HWND list, const std::vector<std::string>& paths) {
    return ElapsedMs([&] {
        HKEY key = OpenKey(kRawKeyPath, KEY_QUERY_VALUE);
        char name[256];
        BYTE data[kMaxValueBytes + 1];
        for (DWORD index = 0;; ++index) {
            DWORD nameLength = sizeof(name);
            DWORD dataSize = sizeof(data);
            if (RegEnumValueA(key, index, name, &nameLength, nullptr, nullptr, data, &dataSize) !=
                ERROR_SUCCESS)
                break;
        }
        CloseKey(key);
        for (std::size_t row = 0; row < paths.size(); ++row) {
            RawInsertRow(list, static_cast<int>(row), paths[row]);
            RawHide(paths[row]);
        }
    });
}

double RawAddOne(HWND list, std::vector<std::string>& paths, const std::string& path) {
    const int number = static_cast<int>(paths.size());
    const std::string pathName = PathValueName(number), pathText = Scrambled(path);
    const std::string stateName = StateValueName(number), stateText = StateText(ItemHidden);
    const double ms = ElapsedMs([&] {
        RawHide(path);
        RawInsertRow(list, number, path);
        HKEY key = OpenKey(kRawKeyPath, KEY_SET_VALUE);
        SetText(key, pathName, pathText);
        SetText(key, stateName, stateText);
        CloseKey(key);
    });
    paths.push_back(path);
    return ms;
}

double RawShowAll(HWND list, const std::vector<std::string>& paths) {
    const std::vector<std::string> names = StateNames(paths.size());
    const std::string shown = StateText(ItemShown);
    return ElapsedMs([&] {
        for (const std::string& path : paths) RawShow(path);
        RawSetStateTexts(list, paths.size(), "Show");
        RawWriteStates(names, shown);
    });
}

double RawHideAll(HWND list, const std::vector<std::string>& paths) {
    const std::vector<std::string> names = StateNames(paths.size());
    const std::string hidden = StateText(ItemHidden);
    return ElapsedMs([&] {
        for (const std::string& path : paths) RawHide(path);
        RawSetStateTexts(list, paths.size(), "Hide");
        RawWriteStates(names, hidden);
    });
}

// The item is hidden: it is shown, its row goes, the records after it are stored
// one number lower and the last number's two values go.
double RawRemoveAt(HWND list, std::vector<std::string>& paths, int row) {
    const int last = static_cast<int>(paths.size()) - 1;
    std::vector<std::pair<std::string, std::string>> writes;
    const std::string hidden = StateText(ItemHidden);
    for (int number = row; number < last; ++number) {
        writes.emplace_back(PathValueName(number), Scrambled(paths[number + 1]));
        writes.emplace_back(StateValueName(number), hidden);
    }
    const std::string pastNames[] = {PathValueName(last), StateValueName(last)};
    const double ms = ElapsedMs([&] {
        RawShow(paths[row]);
        RawTellFoldersOf({paths[row]});
        SendMessageA(list, LVM_DELETEITEM, row, 0);
        HKEY key = OpenKey(kRawKeyPath, KEY_SET_VALUE);
        for (const auto& [name, text] : writes) SetText(key, name, text);
        for (const std::string& name : pastNames) RegDeleteValueA(key, name.c_str());
        CloseKey(key);
    });
    paths.erase(paths.begin() + row);
    return ms;
}

// Every item is hidden: each is shown, the rows go, then every value.
double RawRemoveAll(HWND list, std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (std::size_t number = 0; number < paths.size(); ++number) {
        names.push_back(PathValueName(static_cast<int>(number)));
        names.push_back(StateValueName(static_cast<int>(number)));
    }
    const double ms = ElapsedMs([&] {
        for (const std::string& path : paths) RawShow(path);
        RawTellFoldersOf(paths);
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
        HKEY key = OpenKey(kRawKeyPath, KEY_SET_VALUE);
        for (const std::string& name : names) RegDeleteValueA(key, name.c_str());
        CloseKey(key);
    });
    paths.clear();
    return ms;
}

// One zlib pass over the same content into room for the largest result, written
// to a file.
double RawBackup(const std::vector<unsigned char>& content, const std::string& file) {
    DeleteFileA(file.c_str());
    return ElapsedMs([&] {
        uLongf length = compressBound(static_cast<uLong>(content.size()));
        std::unique_ptr<unsigned char[]> image(new unsigned char[length]);
        compress2(image.get(), &length, content.data(), static_cast<uLong>(content.size()),
                  Z_DEFAULT_COMPRESSION);
        if (FILE* out = std::fopen(file.c_str(), "wb")) {
            std::fwrite(image.get(), 1, length, out);
            std::fclose(out);
        }
    });
}

// The file read and inflated in one pass, then for each item what a restore
// cannot avoid: the existence check, hiding it, its row and its two values.
double RawRestore(HWND list, const std::string& file, std::size_t contentLength,
                  std::vector<std::string>& paths, const std::vector<std::string>& restored) {
    std::vector<std::pair<std::string, std::string>> writes;
    const std::string hidden = StateText(ItemHidden);
    for (std::size_t number = 0; number < restored.size(); ++number) {
        writes.emplace_back(PathValueName(static_cast<int>(number)), Scrambled(restored[number]));
        writes.emplace_back(StateValueName(static_cast<int>(number)), hidden);
    }
    std::vector<unsigned char> content(contentLength);
    const double ms = ElapsedMs([&] {
        std::vector<unsigned char> bytes;
        ReadBackupFile(file, bytes);
        uLongf length = static_cast<uLongf>(content.size());
        uncompress(content.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()));
        for (std::size_t row = 0; row < restored.size(); ++row) {
            GetFileAttributesA(restored[row].c_str());
            RawHide(restored[row]);
            RawInsertRow(list, static_cast<int>(row), restored[row]);
        }
        HKEY key = OpenKey(kRawKeyPath, KEY_SET_VALUE);
        for (const auto& [name, text] : writes) SetText(key, name, text);
        CloseKey(key);
    });
    paths = restored;
    return ms;
}

// --- One round ---------------------------------------------------------------------

struct Timings {
    double load, addOne, showAll, hideAll, backup, removeFirst, removeMiddle, removeLast, removeAll,
        restore;
};

struct Operation {
    const char* name;
    double Timings::*time;
};

const Operation kOperations[] = {
    {"load", &Timings::load},
    {"add one", &Timings::addOne},
    {"show all", &Timings::showAll},
    {"hide all", &Timings::hideAll},
    {"backup", &Timings::backup},
    {"remove first row", &Timings::removeFirst},
    {"remove middle row", &Timings::removeMiddle},
    {"remove last row", &Timings::removeLast},
    {"remove all", &Timings::removeAll},
    {"restore", &Timings::restore},
};

struct Bench {
    ListView& rows;
    HWND rawList;
    const Items& catalogueItems;
    const Items& rawItems;
    std::string backups; // the folder the backup files go to
};

struct Measured {
    Timings catalogue, raw;
};

Measured Unmeasured() {
    constexpr double kNever = 1e300;
    const Timings never{kNever, kNever, kNever, kNever, kNever,
                        kNever, kNever, kNever, kNever, kNever};
    return {never, never};
}

// Load, add one, show all, hide all, then the removes, which meet hidden items:
// RemoveItem and RemoveAll show each one first (one SetFileAttributesA). Each
// side's times go into `best` where they beat it.
void RunRound(const Bench& bench, int size, bool rawFirst, Measured& best) {
    SeedKey(kProgramKeyPath, bench.catalogueItems.paths, size);
    SeedKey(kRawKeyPath, bench.rawItems.paths, size);
    RegistryCatalogueStore store;
    Catalogue catalogue(store, SystemItemDisk());
    bench.rows.SetSource(&catalogue);
    std::vector<std::string> rawPaths(bench.rawItems.paths.begin(),
                                      bench.rawItems.paths.begin() + size);
    const std::string& added = bench.catalogueItems.paths[size];

    auto both = [&](double Timings::*time, auto&& catalogueWork, auto&& rawWork, bool rawLeads) {
        if (rawLeads) best.raw.*time = std::min(best.raw.*time, rawWork());
        best.catalogue.*time = std::min(best.catalogue.*time, ElapsedMs(catalogueWork));
        if (!rawLeads) best.raw.*time = std::min(best.raw.*time, rawWork());
        MemoryCounters();
    };
    both(
        &Timings::load,
        [&] {
            catalogue.LoadCatalogue();
            catalogue.ApplyStates();
        },
        [&] { return RawLoad(bench.rawList, rawPaths); }, rawFirst);
    Expect(catalogue.ItemCount() == size && bench.rows.GetItemCount() == size &&
               IsHidden(bench.catalogueItems.paths[0]) && RowCount(bench.rawList) == size,
           "load", size);
    for (int add = 0; add < kRepeatsPerRound; ++add) {
        if (add > 0) { // undone untimed: the item is shown again and leaves the list
            catalogue.RemoveItem(size);
            RawRemoveAt(bench.rawList, rawPaths, size);
        }
        both(
            &Timings::addOne, [&] { catalogue.AddItem(added, ItemFile); },
            [&] { return RawAddOne(bench.rawList, rawPaths, bench.rawItems.paths[size]); },
            rawFirst != (add % 2 == 1));
    }
    both(
        &Timings::showAll, [&] { catalogue.ShowAll(); },
        [&] { return RawShowAll(bench.rawList, rawPaths); }, rawFirst);
    Expect(!IsHidden(added), "show all", size);
    both(
        &Timings::hideAll, [&] { catalogue.HideAll(); },
        [&] { return RawHideAll(bench.rawList, rawPaths); }, rawFirst);
    Expect(IsHidden(added), "hide all", size);

    // Backup of every (hidden) item, next to one zlib pass over the same content.
    const std::string catalogueBackup = bench.backups + "\\catalogue.vnbk";
    const std::string rawBackup = bench.backups + "\\raw.vnbk";
    std::vector<BackupEntry> rawEntries;
    for (const std::string& path : rawPaths)
        rawEntries.push_back({path, kBenchDate, ItemFile, ItemHidden});
    const std::vector<unsigned char> rawContent = BackupContent(rawEntries).bytes();
    for (int backup = 0; backup < kRepeatsPerRound; ++backup) {
        DeleteFileA(catalogueBackup.c_str());
        both(
            &Timings::backup,
            [&] {
                ByteBuffer image;
                MakeBackupImage(catalogue.EncodeForBackup(), image);
                WriteNewFile(catalogueBackup, image);
            },
            [&] { return RawBackup(rawContent, rawBackup); }, rawFirst != (backup % 2 == 1));
    }
    std::vector<unsigned char> written;
    std::vector<BackupEntry> backedUp;
    Expect(ReadBackupFile(catalogueBackup, written) &&
               ReadBackupImage(written.data(), written.size(), backedUp) &&
               static_cast<int>(backedUp.size()) == catalogue.ItemCount(),
           "backup", size);

    const int count = catalogue.ItemCount();
    both(
        &Timings::removeFirst, [&] { catalogue.RemoveItem(0); },
        [&] { return RawRemoveAt(bench.rawList, rawPaths, 0); }, rawFirst);
    both(
        &Timings::removeMiddle, [&] { catalogue.RemoveItem((count - 1) / 2); },
        [&] { return RawRemoveAt(bench.rawList, rawPaths, (count - 1) / 2); }, rawFirst);
    const int last = count - 3;
    const std::string lastCatalogued = catalogue.RecordAt(last)->path, lastRaw = rawPaths[last];
    for (int remove = 0; remove < kRepeatsPerRound; ++remove) {
        if (remove > 0) { // undone untimed: the item is hidden again at the end
            catalogue.AddItem(lastCatalogued, ItemFile);
            RawAddOne(bench.rawList, rawPaths, lastRaw);
        }
        both(
            &Timings::removeLast, [&] { catalogue.RemoveItem(last); },
            [&] { return RawRemoveAt(bench.rawList, rawPaths, last); },
            rawFirst != (remove % 2 == 1));
    }
    const DWORD valuesLeft = 2u * (count - 3);
    Expect(catalogue.ItemCount() == count - 3 && ValueCount(kProgramKeyPath) == valuesLeft &&
               ValueCount(kRawKeyPath) == valuesLeft,
           "remove", size);
    both(
        &Timings::removeAll, [&] { catalogue.RemoveAll(); },
        [&] { return RawRemoveAll(bench.rawList, rawPaths); }, rawFirst);
    Expect(bench.rows.GetItemCount() == 0 && ValueCount(kProgramKeyPath) == 0 && !IsHidden(added) &&
               RowCount(bench.rawList) == 0 && ValueCount(kRawKeyPath) == 0,
           "remove all", size);

    // Restore of the whole backup into the emptied catalogue: every item comes back
    // hidden.
    std::vector<std::string> restoredRaw;
    for (const BackupEntry& entry : rawEntries) restoredRaw.push_back(entry.path);
    both(
        &Timings::restore,
        [&] {
            std::vector<unsigned char> file;
            std::vector<BackupEntry> entries;
            ReadBackupFile(catalogueBackup, file);
            ReadBackupImage(file.data(), file.size(), entries);
            catalogue.MergeItems(entries);
        },
        [&] {
            return RawRestore(bench.rawList, rawBackup, rawContent.size(), rawPaths, restoredRaw);
        },
        rawFirst);
    Expect(catalogue.ItemCount() == count && ValueCount(kProgramKeyPath) == 2u * count &&
               IsHidden(added) && RowCount(bench.rawList) == count,
           "restore", size);
    catalogue.Clear(); // the next round starts from empty lists
    // and adds an item that is visible, as the first round found it: an item
    // already hidden is listed without a disk change or a notice.
    SetHidden({added}, 1, false);
    SendMessageA(bench.rawList, LVM_DELETEALLITEMS, 0, 0);
    DeleteFileA(catalogueBackup.c_str());
    DeleteFileA(rawBackup.c_str());
}

// --- Report ----------------------------------------------------------------------

struct Result {
    int size;
    Measured best;
};

void PrintTable(const std::vector<Result>& results) {
    std::printf("\ntime: the catalogue; raw: the platform calls it cannot avoid, on files,\n"
                "key and list view of their own. Removes meet hidden items, which RemoveItem\n"
                "and RemoveAll show first: one SetFileAttributesA each and one notice for\n"
                "each folder, on both sides.\n");
    std::printf("\n%-18s %9s %12s %12s %7s\n", "operation", "N", "time ms", "raw ms", "ratio");
    for (const Operation& operation : kOperations)
        for (const Result& result : results) {
            const double time = result.best.catalogue.*operation.time;
            const double raw = result.best.raw.*operation.time;
            std::printf("%-18s %9s %12.3f %12.3f %7.2f\n", operation.name,
                        Grouped(result.size).c_str(), time, raw, time / raw);
        }
}

const Result* Find(const std::vector<Result>& results, int size) {
    for (const Result& result : results)
        if (result.size == size) return &result;
    return nullptr;
}

void PrintCheck(const std::string& text, double factor, double limit) {
    std::printf("%s  %s (%.2fx)\n", factor <= limit ? "PASS" : "FAIL", text.c_str(), factor);
}

void PrintChecks(const std::vector<Result>& results) {
    std::printf("\n");
    const Result* small = Find(results, 1000);
    const Result* medium = Find(results, 10000);
    const Result* large = Find(results, 100000);
    const char* loadText = "load at 10,000 within 1.5x its raw calls";
    if (medium)
        PrintCheck(loadText, medium->best.catalogue.load / medium->best.raw.load, 1.5);
    else
        std::printf("SKIP  %s (needs size 10000)\n", loadText);
    const char* growthText = "load at 100,000 within 12x the load at 10,000";
    if (medium && large)
        PrintCheck(growthText, large->best.catalogue.load / medium->best.catalogue.load, 12);
    else
        std::printf("SKIP  %s (needs sizes 10000 and 100000)\n", growthText);
    const char* addText = "add one at 100,000 within 3x add one at 1,000";
    if (small && large)
        PrintCheck(addText, large->best.catalogue.addOne / small->best.catalogue.addOne, 3);
    else
        std::printf("SKIP  %s (needs sizes 1000 and 100000)\n", addText);

    // A remove at row k rewrites records k.. by design: each is held to its own raw
    // calls.
    struct RatioTarget {
        const char* name;
        double Timings::*time;
        double limit;
    };
    const RatioTarget targets[] = {
        {"show all", &Timings::showAll, 1.3},
        {"hide all", &Timings::hideAll, 1.3},
        {"backup", &Timings::backup, 1.3},
        {"restore", &Timings::restore, 1.3},
        {"remove first row", &Timings::removeFirst, 1.5},
        {"remove middle row", &Timings::removeMiddle, 1.5},
        {"remove last row", &Timings::removeLast, 1.5},
    };
    for (const RatioTarget& target : targets)
        for (const Result& result : results) {
            char text[128];
            std::snprintf(text, sizeof(text), "%s at %s within %.1fx its raw calls", target.name,
                          Grouped(result.size).c_str(), target.limit);
            PrintCheck(text, result.best.catalogue.*target.time / result.best.raw.*target.time,
                       target.limit);
        }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {1000, 10000, 100000};
    if (!ParseSizes(argc, argv, 3, sizes)) {
        std::fprintf(stderr, "usage: catalogue_bench [--sizes 1000,10000,100000] (each >= 3)\n");
        return 2;
    }
    const int largest = std::max(kWarmUpSize, *std::max_element(sizes.begin(), sizes.end()));

    InitCommonControls();
    HWND host = CreateListHost({{kCatalogueListId, LVS_OWNERDATA}, {kRawListId, 0}});
    ListView rows;
    HWND rawList = GetDlgItem(host, kRawListId);
    if (!rows.Attach(host, kCatalogueListId) || !rawList) {
        std::fprintf(stderr, "cannot create the list views\n");
        return 1;
    }

    // Each side has largest + 1 files: every size lists the first N, file N is added.
    const std::string root = BenchRoot();
    // Backups go to a folder of their own: Wine looks up a new name by reading the
    // whole folder, and the root holds thousands of item folders, which no folder
    // a user keeps backups in does.
    const std::string backups = root + "\\backups";
    Items catalogueItems, rawItems;
    bool created = false;
    const double createMs = ElapsedMs([&] {
        created = CreateDirectoryA(root.c_str(), nullptr) &&
                  CreateDirectoryA(backups.c_str(), nullptr) &&
                  CreateItems(root, 'c', largest + 1, kItemsPerFolder, catalogueItems) &&
                  CreateItems(root, 'r', largest + 1, kItemsPerFolder, rawItems);
    });
    std::printf("created 2 x %s files in %.1f s\n", Grouped(largest + 1).c_str(), createMs / 1000);

    std::vector<Result> results;
    if (created) {
        const Bench bench{rows, rawList, catalogueItems, rawItems, backups};
        Measured warmUp = Unmeasured();
        RunRound(bench, kWarmUpSize, false, warmUp);
        for (int size : sizes) {
            Result result{size, Unmeasured()};
            const int rounds = RoundsFor(size);
            const double ms = ElapsedMs([&] {
                for (int round = 0; round < rounds; ++round)
                    RunRound(bench, size, round % 2 == 1, result.best);
            });
            std::printf("measured %s items, best of %d round%s, in %.1f s\n", Grouped(size).c_str(),
                        rounds, rounds == 1 ? "" : "s", ms / 1000);
            results.push_back(result);
        }
    } else {
        std::printf("cannot create the files under %s\n", root.c_str());
    }
    const PROCESS_MEMORY_COUNTERS memory = MemoryCounters();

    RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKeyPath);
    RegDeleteKeyA(HKEY_CURRENT_USER, kRawKeyPath);
    const double deleteMs = ElapsedMs([&] {
        DeleteItems(catalogueItems);
        DeleteItems(rawItems);
        RemoveDirectoryA(backups.c_str());
        RemoveDirectoryA(root.c_str());
    });
    std::printf("deleted the files in %.1f s\n", deleteMs / 1000);
    DestroyWindow(host);

    PrintTable(results);
    PrintChecks(results);
    std::printf("\npeak memory of the process, up to %s items on both sides: working set %.1f MB, "
                "pagefile %.1f MB\n",
                Grouped(largest).c_str(), memory.PeakWorkingSetSize / 1048576.0,
                g_peakPagefile / 1048576.0);
    if (g_unexpected)
        std::printf("\nsome operations did not end as expected: see the warnings above\n");
    return 0;
}
