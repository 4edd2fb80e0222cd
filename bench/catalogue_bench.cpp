// Times the catalogue's operations on the real registry key, real files and a real
// list view, each next to the platform calls that the operation cannot do
// without, made in the same run on the same data. bench/run.sh builds and runs
// it; the targets it prints are for reading and never change the exit code.
//
// Usage: catalogue_bench [--sizes 1000,10000,100000]
#include "app/program_key.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_store.h"
#include "catalogue/item_record.h"
#include "catalogue/path_scramble.h"
#include "catalogue/stored_catalogue.h"
#include "catalogue/stored_values.h"
#include "framework/list_view.h"

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr char kDate[] = "1:6:2025 9:30";
constexpr int kCatalogueListId = 1;
constexpr int kRawListId = 2;
// A first pass this small, not shown, so that neither side pays for loading DLLs.
constexpr int kWarmUpSize = 100;
// Wine reads a file's whole folder to look up a new name, and the shell's path
// parsing behind SHChangeNotify slows down with the folder's size too: one folder
// of 100,000 files would take quadratic time to fill and bury every notification.
constexpr int kItemsPerFolder = 100;

template <typename Work> double ElapsedMs(Work&& work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

std::string Grouped(int number) {
    std::string digits = std::to_string(number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

bool g_unexpected = false;

void Expect(bool condition, const char* what, int size) {
    if (condition) return;
    std::printf("warning: %s at %s items did not end as expected\n", what, Grouped(size).c_str());
    g_unexpected = true;
}

// --- Files ---------------------------------------------------------------------

// Empty files in numbered folders under a fresh folder in the temporary folder.
struct Items {
    std::string root;
    std::vector<std::string> folders;
    std::vector<std::string> paths;
};

bool CreateItems(int count, Items& items) {
    char temp[MAX_PATH];
    if (!GetTempPathA(MAX_PATH, temp)) return false;
    items.root = std::string(temp) + "varn_bench_" + std::to_string(GetCurrentProcessId());
    if (!CreateDirectoryA(items.root.c_str(), nullptr)) return false;
    for (int k = 0; k < count; ++k) {
        if (k % kItemsPerFolder == 0) {
            items.folders.push_back(items.root + "\\" + std::to_string(k / kItemsPerFolder));
            if (!CreateDirectoryA(items.folders.back().c_str(), nullptr)) return false;
        }
        std::string path = items.folders.back() + "\\item " + std::to_string(k) + ".txt";
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        items.paths.push_back(path);
    }
    return true;
}

// Hidden and system attributes do not stop DeleteFileA.
void DeleteItems(const Items& items) {
    for (const std::string& path : items.paths) DeleteFileA(path.c_str());
    for (const std::string& folder : items.folders) RemoveDirectoryA(folder.c_str());
    RemoveDirectoryA(items.root.c_str());
}

// --- Registry ------------------------------------------------------------------

HKEY OpenKey(REGSAM access) {
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, access, &key);
    return key;
}

void CloseKey(HKEY key) {
    if (key) RegCloseKey(key);
}

// The benchmark runs in the tests' prefix: it leaves no key behind.
void DeleteKey() { RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKeyPath); }

DWORD ValueCount() {
    HKEY key = OpenKey(KEY_QUERY_VALUE);
    DWORD count = 0;
    if (key)
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                         nullptr, nullptr, nullptr);
    CloseKey(key);
    return count;
}

// As the program stores text: without the terminating zero.
void SetText(HKEY key, const std::string& name, const std::string& text) {
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                   static_cast<DWORD>(text.size()));
}

std::string Scrambled(std::string path) {
    ScramblePath(path);
    return path;
}

std::string StateText(int state) { return FormatStateValue(ItemFile, state, kDate); }

// A fresh key holding the first `count` items as hidden files. Wine keeps a key's
// values sorted by name and moves the later ones up on every insert, so the values
// go in in name order.
void SeedKey(const std::vector<std::string>& paths, int count) {
    DeleteKey();
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, kProgramKeyPath, &key) != ERROR_SUCCESS) return;
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    std::sort(numbers.begin(), numbers.end(),
              [](int a, int b) { return std::to_string(a) < std::to_string(b); });
    for (int k : numbers) SetText(key, PathValueName(k), Scrambled(paths[k]));
    const std::string hidden = StateText(ItemHidden);
    for (int k : numbers) SetText(key, StateValueName(k), hidden);
    RegCloseKey(key);
}

// --- The list views --------------------------------------------------------------

// A hidden top-level window with two report list views of four columns: one for
// the catalogue, one for the raw calls.
HWND CreateHost() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "VarnCatalogueBench";
    RegisterClassA(&windowClass);
    HWND host = CreateWindowExA(0, windowClass.lpszClassName, "Catalogue bench", WS_OVERLAPPEDWINDOW,
                                0, 0, 800, 600, nullptr, nullptr, instance, nullptr);
    const char* headings[] = {"Path", "Type", "State", "Date"};
    for (int id : {kCatalogueListId, kRawListId}) {
        HWND list = CreateWindowExA(0, WC_LISTVIEWA, "",
                                    WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                    0, 0, 780, 560, host, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    instance, nullptr);
        for (int column = 0; column < 4; ++column) {
            LVCOLUMNA heading{};
            heading.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            heading.pszText = const_cast<char*>(headings[column]);
            heading.cx = 150;
            heading.iSubItem = column;
            SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&heading));
        }
    }
    return host;
}

int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// --- The raw calls ---------------------------------------------------------------
// What each operation cannot avoid, one function per operation. Value names and
// texts are made before the clock starts; `paths` mirrors the rows.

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
    RawSetText(list, row, 3, kDate);
}

void RawHide(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHA | SHCNF_FLUSH, path.c_str(), nullptr);
}

void RawShow(const std::string& path) { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }

std::vector<std::string> StateNames(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t number = 0; number < count; ++number)
        names.push_back(StateValueName(static_cast<int>(number)));
    return names;
}

// Every value of the key read once, then each item hidden and given its row.
double RawLoad(HWND list, const std::vector<std::string>& paths) {
    return ElapsedMs([&] {
        HKEY key = OpenKey(KEY_QUERY_VALUE);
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
            RawHide(paths[row]);
            RawInsertRow(list, static_cast<int>(row), paths[row]);
        }
    });
}

double RawAddOne(HWND list, std::vector<std::string>& paths, const std::string& path) {
    const int number = static_cast<int>(paths.size());
    const std::string pathName = PathValueName(number), pathText = Scrambled(path);
    const std::string stateName = StateValueName(number), stateText = StateText(ItemHidden);
    const double ms = ElapsedMs([&] {
        RawHide(path);
        HKEY key = OpenKey(KEY_SET_VALUE);
        SetText(key, pathName, pathText);
        SetText(key, stateName, stateText);
        CloseKey(key);
        RawInsertRow(list, number, path);
    });
    paths.push_back(path);
    return ms;
}

double RawShowAll(HWND list, const std::vector<std::string>& paths) {
    const std::vector<std::string> names = StateNames(paths.size());
    const std::string shown = StateText(ItemShown);
    return ElapsedMs([&] {
        HKEY key = OpenKey(KEY_QUERY_VALUE | KEY_SET_VALUE);
        for (std::size_t row = 0; row < paths.size(); ++row) {
            RawShow(paths[row]);
            SetText(key, names[row], shown);
            RawSetText(list, static_cast<int>(row), 2, "Show");
        }
        CloseKey(key);
    });
}

double RawHideAll(HWND list, const std::vector<std::string>& paths) {
    const std::vector<std::string> names = StateNames(paths.size());
    const std::string hidden = StateText(ItemHidden);
    return ElapsedMs([&] {
        HKEY key = OpenKey(KEY_QUERY_VALUE | KEY_SET_VALUE);
        for (std::size_t row = 0; row < paths.size(); ++row) {
            RawHide(paths[row]);
            SetText(key, names[row], hidden);
            RawSetText(list, static_cast<int>(row), 2, "Hide");
        }
        CloseKey(key);
    });
}

// The item is hidden: it is shown, the records after it are stored one number
// lower and the last number's values go.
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
        HKEY key = OpenKey(KEY_SET_VALUE);
        for (const auto& [name, text] : writes) SetText(key, name, text);
        for (const std::string& name : pastNames) RegDeleteValueA(key, name.c_str());
        CloseKey(key);
        SendMessageA(list, LVM_DELETEITEM, row, 0);
    });
    paths.erase(paths.begin() + row);
    return ms;
}

// Every item is hidden: each is shown and its two values deleted, then the rows go.
double RawRemoveAll(HWND list, std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (std::size_t number = 0; number < paths.size(); ++number) {
        names.push_back(PathValueName(static_cast<int>(number)));
        names.push_back(StateValueName(static_cast<int>(number)));
    }
    const double ms = ElapsedMs([&] {
        for (const std::string& path : paths) RawShow(path);
        HKEY key = OpenKey(KEY_SET_VALUE);
        for (const std::string& name : names) RegDeleteValueA(key, name.c_str());
        CloseKey(key);
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    });
    paths.clear();
    return ms;
}

// --- The two passes --------------------------------------------------------------

struct Timings {
    double load, addOne, showAll, hideAll, removeFirst, removeMiddle, removeLast, removeAll;
};

bool IsHidden(const std::string& path) {
    return (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0;
}

// Load, add one, show all, hide all; the removes then meet hidden items, which
// RemoveItem and RemoveAll show first (one SetFileAttributesA each).
Timings TimeCatalogue(ListView& rows, const Items& items, int size) {
    SeedKey(items.paths, size);
    RegistryCatalogueStore store;
    Catalogue catalogue(rows, store);
    Timings t{};
    t.load = ElapsedMs([&] { catalogue.LoadCatalogue(); });
    Expect(catalogue.ItemCount() == size && rows.GetItemCount() == size && IsHidden(items.paths[0]),
           "catalogue load", size);
    t.addOne = ElapsedMs([&] { catalogue.AddItem(items.paths[size], ItemFile); });
    bool changed = false;
    t.showAll = ElapsedMs([&] { changed = catalogue.ShowAll(); });
    Expect(changed && !IsHidden(items.paths[size]), "catalogue show all", size);
    t.hideAll = ElapsedMs([&] { changed = catalogue.HideAll(); });
    Expect(changed && IsHidden(items.paths[size]), "catalogue hide all", size);
    t.removeFirst = ElapsedMs([&] { catalogue.RemoveItem(0); });
    const int middle = catalogue.ItemCount() / 2;
    t.removeMiddle = ElapsedMs([&] { catalogue.RemoveItem(middle); });
    const int last = catalogue.ItemCount() - 1;
    t.removeLast = ElapsedMs([&] { catalogue.RemoveItem(last); });
    Expect(catalogue.ItemCount() == size - 2 && ValueCount() == 2u * (size - 2), "catalogue remove", size);
    t.removeAll = ElapsedMs([&] { changed = catalogue.RemoveAll(); });
    Expect(changed && rows.GetItemCount() == 0 && ValueCount() == 0 && !IsHidden(items.paths[0]),
           "catalogue remove all", size);
    return t;
}

Timings TimeRawCalls(HWND list, const Items& items, int size) {
    SeedKey(items.paths, size);
    std::vector<std::string> paths(items.paths.begin(), items.paths.begin() + size);
    Timings t{};
    t.load = RawLoad(list, paths);
    t.addOne = RawAddOne(list, paths, items.paths[size]);
    t.showAll = RawShowAll(list, paths);
    t.hideAll = RawHideAll(list, paths);
    t.removeFirst = RawRemoveAt(list, paths, 0);
    t.removeMiddle = RawRemoveAt(list, paths, static_cast<int>(paths.size()) / 2);
    t.removeLast = RawRemoveAt(list, paths, static_cast<int>(paths.size()) - 1);
    t.removeAll = RawRemoveAll(list, paths);
    Expect(RowCount(list) == 0 && ValueCount() == 0 && !IsHidden(items.paths[0]), "raw calls", size);
    return t;
}

// --- Report ----------------------------------------------------------------------

struct Result {
    int size;
    Timings catalogue, raw;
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
    {"remove first row", &Timings::removeFirst},
    {"remove middle row", &Timings::removeMiddle},
    {"remove last row", &Timings::removeLast},
    {"remove all", &Timings::removeAll},
};

void PrintTable(const std::vector<Result>& results) {
    std::printf("\n%-18s %9s %12s %12s %7s\n", "operation", "N", "time ms", "raw ms", "ratio");
    for (const Operation& operation : kOperations)
        for (const Result& result : results) {
            const double time = result.catalogue.*operation.time, raw = result.raw.*operation.time;
            std::printf("%-18s %9s %12.3f %12.3f %7.2f\n", operation.name, Grouped(result.size).c_str(),
                        time, raw, time / raw);
        }
}

const Result* Find(const std::vector<Result>& results, int size) {
    for (const Result& result : results)
        if (result.size == size) return &result;
    return nullptr;
}

void PrintCheck(bool pass, const std::string& text, double factor) {
    std::printf("%s  %s (%.2fx)\n", pass ? "PASS" : "FAIL", text.c_str(), factor);
}

void PrintChecks(const std::vector<Result>& results) {
    std::printf("\n");
    const Result* small = Find(results, 1000);
    const Result* medium = Find(results, 10000);
    const Result* large = Find(results, 100000);
    if (medium) {
        const double ratio = medium->catalogue.load / medium->raw.load;
        PrintCheck(ratio <= 1.5, "load at 10,000 within 1.5x its raw calls", ratio);
    } else {
        std::printf("SKIP  load at 10,000 within 1.5x its raw calls (needs size 10000)\n");
    }
    if (medium && large) {
        const double growth = large->catalogue.load / medium->catalogue.load;
        PrintCheck(growth <= 12, "load at 100,000 within 12x the load at 10,000", growth);
    } else {
        std::printf("SKIP  load at 100,000 within 12x the load at 10,000 (needs sizes 10000 and 100000)\n");
    }
    if (small && large) {
        const double growth = large->catalogue.addOne / small->catalogue.addOne;
        PrintCheck(growth <= 3, "add one at 100,000 within 3x add one at 1,000", growth);
    } else {
        std::printf("SKIP  add one at 100,000 within 3x add one at 1,000 (needs sizes 1000 and 100000)\n");
    }
    struct RatioTarget {
        const char* name;
        double Timings::*time;
        double limit;
    };
    const RatioTarget targets[] = {
        {"show all", &Timings::showAll, 1.3},          {"hide all", &Timings::hideAll, 1.3},
        {"remove first row", &Timings::removeFirst, 1.5}, {"remove middle row", &Timings::removeMiddle, 1.5},
        {"remove last row", &Timings::removeLast, 1.5},
    };
    for (const RatioTarget& target : targets)
        for (const Result& result : results) {
            const double ratio = result.catalogue.*target.time / result.raw.*target.time;
            char text[128];
            std::snprintf(text, sizeof(text), "%s at %s within %.1fx its raw calls", target.name,
                          Grouped(result.size).c_str(), target.limit);
            PrintCheck(ratio <= target.limit, text, ratio);
        }
}

void PrintPeakMemory(int size) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return;
    std::printf("\npeak memory with %s items: working set %.1f MB, pagefile %.1f MB\n",
                Grouped(size).c_str(), counters.PeakWorkingSetSize / 1048576.0,
                counters.PeakPagefileUsage / 1048576.0);
}

bool ParseSizes(int argc, char** argv, std::vector<int>& sizes) {
    if (argc == 1) return true;
    if (argc != 3 || std::string(argv[1]) != "--sizes") return false;
    sizes.clear();
    for (const char* text = argv[2]; *text;) {
        char* end = nullptr;
        const long size = std::strtol(text, &end, 10);
        if (end == text || size < 1 || size > 999999 || (*end && *end != ',')) return false;
        sizes.push_back(static_cast<int>(size));
        text = *end ? end + 1 : end;
    }
    return !sizes.empty();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {1000, 10000, 100000};
    if (!ParseSizes(argc, argv, sizes)) {
        std::fprintf(stderr, "usage: catalogue_bench [--sizes 1000,10000,100000]\n");
        return 2;
    }
    const int largest = std::max(kWarmUpSize, *std::max_element(sizes.begin(), sizes.end()));

    InitCommonControls();
    HWND host = CreateHost();
    ListView rows;
    HWND rawList = GetDlgItem(host, kRawListId);
    if (!rows.Attach(host, kCatalogueListId) || !rawList) {
        std::fprintf(stderr, "cannot create the list views\n");
        return 1;
    }

    // Every size uses the first N files; file N is the one added.
    Items items;
    bool created = false;
    const double createMs = ElapsedMs([&] { created = CreateItems(largest + 1, items); });
    std::printf("created %s files in %.1f s\n", Grouped(largest + 1).c_str(), createMs / 1000);
    std::vector<Result> results;
    if (created) {
        TimeCatalogue(rows, items, kWarmUpSize);
        TimeRawCalls(rawList, items, kWarmUpSize);
        for (int size : sizes) {
            Result result{size, {}, {}};
            const double passMs = ElapsedMs([&] {
                result.catalogue = TimeCatalogue(rows, items, size);
                result.raw = TimeRawCalls(rawList, items, size);
            });
            std::printf("measured %s items in %.1f s\n", Grouped(size).c_str(), passMs / 1000);
            results.push_back(result);
        }
    } else {
        std::printf("cannot create the files under %s\n", items.root.c_str());
    }
    DeleteKey();
    const double deleteMs = ElapsedMs([&] { DeleteItems(items); });
    std::printf("deleted the files in %.1f s\n", deleteMs / 1000);
    DestroyWindow(host);

    PrintTable(results);
    PrintChecks(results);
    PrintPeakMemory(*std::max_element(sizes.begin(), sizes.end()));
    if (g_unexpected) std::printf("\nsome operations did not end as expected: see the warnings above\n");
    return 0;
}
