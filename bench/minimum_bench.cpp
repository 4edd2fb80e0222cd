// Times the catalogue against the minimum: the platform calls that no
// implementation can avoid. Loading enumerates the key's values with their data
// once, reads each item's attributes once and sets the list's row count once;
// Hide All and Show All read and set each item's attributes, write its state
// value and tell the shell once about the folder; Remove All reads and sets each
// item's attributes, deletes its two values and tells the shell once about the
// folder; a backup deflates the content once and writes it to a new file once; a
// restore reads and inflates the
// file once, then reads, sets and stores each item and tells the shell once per
// folder. It also measures the memory the catalogue takes, how long the window
// waits for an answer while a restore runs, and the program's start-up with and
// without items, the latter also against its own minimum: the empty start-up plus
// enumerating the stored values, or plus reading the safety copy when the rows
// come from it. Restore, Hide All and drop are measured once more with the
// safety copy, against the minimum plus what the copy cannot do without: per
// batch, the registry flushed and its time read, the records appended and
// flushed. bench/run.sh builds and runs it; the targets it
// prints are for reading and never change the exit code.
//
// Usage: minimum_bench [--sizes 10000,100000]
#include "framework/program_key.h"
#include "app/progress_dialog.h"
#include "backup/backup_file.h"
#include "backup/backup_image.h"
#include "bench_support.h"
#include "catalogue/catalogue.h"
#include "catalogue/item_disk_win.h"
#include "catalogue/item_record.h"
#include "catalogue/safety_copy_codec.h"
#include "catalogue/safety_copy_file_win.h"
#include "catalogue/stored_values.h"
#include "framework/list_view.h"
#include "resources/resource_ids.h"
#include "security/password_verifier.h"
#include "security/platform_derivation.h"
#include "security/stored_password.h"

#include <windows.h>

#include <commctrl.h>
#include <malloc.h>
#include <shlobj.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

// Every C++ allocation of the process is counted, so that the catalogue's peak
// memory during a load can be read exactly (heap blocks as the C runtime sizes
// them).
namespace {
std::atomic<std::size_t> g_liveBytes{0};
std::atomic<std::size_t> g_peakBytes{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    const std::size_t live = g_liveBytes += _msize(block);
    std::size_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void Release(void* block) {
    if (!block) return;
    g_liveBytes -= _msize(block);
    std::free(block);
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace {

constexpr char kMinimumKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\VNO minimum";
constexpr int kListId = 1;
constexpr int kMinimumListId = 2;
constexpr int kItemsPerFolder = 100;
constexpr char kPassword[] = "bench";
// Start-ups vary by tens of milliseconds from one to the next: the best of
// several is compared.
constexpr int kStartUpRounds = 5;
// Rounds of the bulk commands with the safety copy.
constexpr int kCopyRounds = 3;

// --- The minimum -----------------------------------------------------------------

// Every value of the key with its data, once.
void EnumerateValues(const char* keyPath) {
    HKEY key = OpenKey(keyPath, KEY_QUERY_VALUE);
    char name[256];
    BYTE data[501];
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = sizeof(name), dataSize = sizeof(data);
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, nullptr, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
    }
    CloseKey(key);
}

double MinimumLoad(HWND list, const std::vector<std::string>& paths, int count) {
    return ElapsedMs([&] {
        EnumerateValues(kMinimumKeyPath);
        for (int k = 0; k < count; ++k) GetFileAttributesA(paths[k].c_str());
        SendMessageA(list, LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL);
    });
}

// What the safety copy adds to the minimum, one batch of the catalogue's size at
// a time, between storing the batch and changing it on disk: the registry
// flushed and its last-write time read, the batch's records appended to the
// copy and flushed.
class CopyFlushes {
public:
    // The records of a change to `paths`: their path values too when the items
    // are new, their state values, and the key's time after each batch.
    CopyFlushes(const std::string& file, const std::vector<std::string>& paths, bool newItems,
                int state)
        : m_file(file) {
        const std::string stateText = StateText(state);
        for (std::size_t k = 0; k < paths.size(); ++k) {
            if (k % Catalogue::kBatchSize == 0) m_batches.emplace_back();
            const int number = static_cast<int>(k);
            if (newItems)
                AppendSetValue(m_batches.back(), PathValueName(number), Scrambled(paths[k]));
            AppendSetValue(m_batches.back(), StateValueName(number), stateText);
            if (k % Catalogue::kBatchSize == Catalogue::kBatchSize - 1 || k + 1 == paths.size())
                AppendKeyTime(m_batches.back(), 0);
        }
        m_handle = CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~CopyFlushes() {
        CloseHandle(m_handle);
        DeleteFileA(m_file.c_str());
    }
    // The batch that starts at item `first`, after its values were set in `key`.
    void Store(HKEY key, std::size_t first) {
        RegFlushKey(key);
        FILETIME written{};
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, &written);
        const std::string& batch = m_batches[first / Catalogue::kBatchSize];
        DWORD done = 0;
        WriteFile(m_handle, batch.data(), static_cast<DWORD>(batch.size()), &done, nullptr);
        FlushFileBuffers(m_handle);
    }

private:
    std::string m_file;
    std::vector<std::string> m_batches;
    HANDLE m_handle;
};

// Every item of one folder brought to `hidden`, its state stored, one notice; a
// batch at a time with `copy`, its states stored and copied before the disk.
double MinimumSetAll(HWND list, const std::vector<std::string>& paths, const std::string& folder,
                     bool hidden, CopyFlushes* copy = nullptr) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < paths.size(); ++k)
        names.push_back(StateValueName(static_cast<int>(k)));
    const std::string text = StateText(hidden ? ItemHidden : ItemShown);
    const DWORD bits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return ElapsedMs([&] {
        HKEY key = OpenKey(kMinimumKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
        for (std::size_t first = 0; first < paths.size(); first += Catalogue::kBatchSize) {
            const std::size_t end = std::min(paths.size(), first + Catalogue::kBatchSize);
            for (std::size_t k = first; k < end; ++k) SetText(key, names[k], text);
            if (copy) copy->Store(key, first);
            for (std::size_t k = first; k < end; ++k) {
                const DWORD attributes = GetFileAttributesA(paths[k].c_str());
                const DWORD wanted = hidden ? attributes | bits : attributes & ~bits;
                SetFileAttributesA(paths[k].c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
            }
        }
        CloseKey(key);
        SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSHNOWAIT, folder.c_str(), nullptr);
        InvalidateRect(list, nullptr, TRUE);
    });
}

// The path and state values of each item, stored hidden.
std::vector<std::pair<std::string, std::string>>
HiddenRecordWrites(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, std::string>> writes;
    const std::string hidden = StateText(ItemHidden);
    for (std::size_t k = 0; k < paths.size(); ++k) {
        writes.emplace_back(PathValueName(static_cast<int>(k)), Scrambled(paths[k]));
        writes.emplace_back(StateValueName(static_cast<int>(k)), hidden);
    }
    return writes;
}

// Each item stored, checked and hidden, a batch at a time (with `copy`, the
// batch copied before the disk); one notice per folder; the row count set once.
void AddAllMinimally(HWND list, const std::vector<std::pair<std::string, std::string>>& writes,
                     const std::vector<std::string>& paths, const std::vector<std::string>& folders,
                     CopyFlushes* copy) {
    HKEY key = OpenKey(kMinimumKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
    for (std::size_t first = 0; first < paths.size(); first += Catalogue::kBatchSize) {
        const std::size_t end = std::min(paths.size(), first + Catalogue::kBatchSize);
        for (std::size_t k = first; k < end; ++k) {
            SetText(key, writes[2 * k].first, writes[2 * k].second);
            SetText(key, writes[2 * k + 1].first, writes[2 * k + 1].second);
        }
        if (copy) copy->Store(key, first);
        for (std::size_t k = first; k < end; ++k) {
            const DWORD attributes = GetFileAttributesA(paths[k].c_str());
            SetFileAttributesA(paths[k].c_str(),
                               attributes | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        }
    }
    CloseKey(key);
    for (const std::string& folder : folders)
        SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSHNOWAIT, folder.c_str(), nullptr);
    SendMessageA(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(paths.size()), LVSICF_NOSCROLL);
}

// The file read and inflated once, then every item added.
double MinimumRestore(HWND list, const std::string& file, std::size_t contentLength,
                      const std::vector<std::string>& paths,
                      const std::vector<std::string>& folders, CopyFlushes* copy = nullptr) {
    const auto writes = HiddenRecordWrites(paths);
    std::vector<unsigned char> content(contentLength);
    return ElapsedMs([&] {
        std::vector<unsigned char> bytes;
        ReadBackupFile(file, bytes);
        uLongf length = static_cast<uLongf>(content.size());
        uncompress(content.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()));
        AddAllMinimally(list, writes, paths, folders, copy);
    });
}

// Dropped items: every item added.
double MinimumDrop(HWND list, const std::vector<std::string>& paths,
                   const std::vector<std::string>& folders, CopyFlushes& copy) {
    const auto writes = HiddenRecordWrites(paths);
    return ElapsedMs([&] { AddAllMinimally(list, writes, paths, folders, &copy); });
}

// Every item of one folder shown and its two values deleted, one notice, no rows.
double MinimumRemoveAll(HWND list, const std::vector<std::string>& paths,
                        const std::string& folder) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        names.push_back(PathValueName(static_cast<int>(k)));
        names.push_back(StateValueName(static_cast<int>(k)));
    }
    const DWORD bits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return ElapsedMs([&] {
        HKEY key = OpenKey(kMinimumKeyPath, KEY_SET_VALUE);
        for (std::size_t k = 0; k < paths.size(); ++k) {
            const DWORD attributes = GetFileAttributesA(paths[k].c_str()) & ~bits;
            SetFileAttributesA(paths[k].c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
            RegDeleteValueA(key, names[2 * k].c_str());
            RegDeleteValueA(key, names[2 * k + 1].c_str());
        }
        CloseKey(key);
        SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSHNOWAIT, folder.c_str(), nullptr);
        SendMessageA(list, LVM_SETITEMCOUNT, 0, LVSICF_NOSCROLL);
    });
}

// The content compressed once and written to a new file once.
double MinimumBackup(const BackupContent& content, const std::string& file) {
    const std::vector<unsigned char>& bytes = content.bytes();
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(bytes.size())));
    return ElapsedMs([&] {
        uLongf length = static_cast<uLongf>(packed.size());
        compress(packed.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()));
        HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(handle, packed.data(), length, &written, nullptr);
        CloseHandle(handle);
    });
}

// --- Checks ----------------------------------------------------------------------

void PrintCheck(const std::string& text, double factor, double limit) {
    std::printf("%s  %s (%.2fx)\n", factor <= limit ? "PASS" : "FAIL", text.c_str(), factor);
}

void PrintRow(const char* operation, int size, double time, double minimum) {
    std::printf("%-26s %9s %12.1f %12.1f %7.2f\n", operation, Grouped(size).c_str(), time, minimum,
                time / minimum);
}

struct Host {
    HWND window;
    ListView list;
    HWND minimumList;
};

// --- Load --------------------------------------------------------------------------

// Best of three loads of `size` unchanged hidden items, each side on its own files.
std::pair<double, double> TimeLoad(Host& host, const Items& catalogueItems,
                                   const Items& minimumItems, int size) {
    SeedKey(kProgramKeyPath, catalogueItems.paths, size);
    SeedKey(kMinimumKeyPath, minimumItems.paths, size);
    SetHidden(catalogueItems.paths, size, true);
    SetHidden(minimumItems.paths, size, true);
    double best = 1e300, bestMinimum = 1e300;
    for (int round = 0; round < 3; ++round) {
        RegistryCatalogueStore store;
        Catalogue catalogue(store, SystemItemDisk());
        host.list.SetSource(&catalogue);
        bestMinimum =
            std::min(bestMinimum, MinimumLoad(host.minimumList, minimumItems.paths, size));
        best = std::min(best, ElapsedMs([&] {
                            catalogue.LoadCatalogue();
                            catalogue.ApplyStates();
                        }));
        if (catalogue.ItemCount() != size)
            std::printf("warning: the load listed %d items\n", catalogue.ItemCount());
        catalogue.Clear();
    }
    return {best, bestMinimum};
}

// The growth of the C++ heap's peak while the `size` items of the program's key
// load through `store`, against the bytes of their paths and dates.
void MeasureMemory(Host& host, const Items& items, int size, CatalogueStore& store,
                   const char* from) {
    std::size_t fieldBytes = 0;
    for (int k = 0; k < size; ++k) fieldBytes += items.paths[k].size() + std::strlen(kBenchDate);
    const std::size_t before = g_liveBytes.load();
    g_peakBytes = before;
    {
        Catalogue catalogue(store, SystemItemDisk());
        host.list.SetSource(&catalogue);
        catalogue.LoadCatalogue();
        catalogue.ApplyStates();
        const std::size_t held = g_liveBytes.load() - before;
        const std::size_t peak = g_peakBytes.load() - before;
        std::printf("\nmemory at %s items, %s: paths and dates %.1f MB; catalogue holds %.1f MB, "
                    "peak while loading %.1f MB\n",
                    Grouped(size).c_str(), from, fieldBytes / 1048576.0, held / 1048576.0,
                    peak / 1048576.0);
        PrintCheck("peak memory growth within 3x the paths and dates",
                   static_cast<double>(peak) / static_cast<double>(fieldBytes), 3);
        catalogue.Clear();
    }
}

// --- Responsiveness ------------------------------------------------------------------

// A restore of `entries` behind a progress dialog while another thread keeps
// asking the window for an answer; the longest wait.
double LongestWaitDuringRestore(Host& host, const std::vector<BackupEntry>& entries) {
    RegistryCatalogueStore store;
    Catalogue catalogue(store, SystemItemDisk());
    host.list.SetSource(&catalogue);
    std::atomic<bool> done{false}, finished{false};
    double longest = 0;
    std::thread asker([&] {
        while (!done) {
            DWORD_PTR result = 0;
            longest = std::max(longest, ElapsedMs([&] {
                                   SendMessageTimeoutA(host.window, WM_NULL, 0, 0, SMTO_NORMAL,
                                                       10000, &result);
                               }));
            Sleep(1);
        }
        finished = true;
    });
    {
        ProgressDialog progress(host.window, "Restoring the items...");
        catalogue.MergeItems(entries, progress);
    }
    // The last question may still wait for its answer.
    done = true;
    while (!finished) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(1);
    }
    asker.join();
    if (catalogue.ItemCount() != static_cast<int>(entries.size()))
        std::printf("warning: the restore listed %d items\n", catalogue.ItemCount());
    catalogue.RemoveAll();
    return longest;
}

// --- Start-up ----------------------------------------------------------------------

struct Found {
    DWORD process;
    const char* caption;
    int control;
    HWND window;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM parameter) {
    auto* found = reinterpret_cast<Found*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char caption[128] = {};
    GetWindowTextA(window, caption, sizeof(caption));
    if (process != found->process || !IsWindowVisible(window) ||
        std::strcmp(caption, found->caption) != 0 || !GetDlgItem(window, found->control))
        return TRUE;
    found->window = window;
    return FALSE;
}

HWND WaitForProgramWindow(DWORD process, const char* caption, int control) {
    for (int waited = 0; waited < 30000; waited += 2) {
        Found found{process, caption, control, nullptr};
        EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
        if (found.window) return found.window;
        Sleep(2);
    }
    return nullptr;
}

// From the process start until the main window shows `rows` rows, the password
// typed as soon as the gate asks.
struct StartUp {
    double gate = 1e300;   // the gate shows
    double window = 1e300; // from the password typed to the main window shown
    double total = 1e300;  // until the main window has its rows
};

StartUp TimeStartUp(const std::string& program, int rows) {
    std::string commandLine = "\"" + program + "\" runasadmin";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    HWND window = nullptr;
    StartUp times;
    const double ms = ElapsedMs([&] {
        if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &started))
            return;
        HWND gate = nullptr;
        times.gate = ElapsedMs([&] {
            gate = WaitForProgramWindow(started.dwProcessId, "Enter password", IDC_PASSWORD);
        });
        if (!gate) return;
        SendMessageA(GetDlgItem(gate, IDC_PASSWORD), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(kPassword));
        PostMessageA(gate, WM_COMMAND, MAKEWPARAM(IDC_DIALOG_OK, BN_CLICKED), 0);
        times.window = ElapsedMs([&] {
            window = WaitForProgramWindow(started.dwProcessId, "VARN Folder Dizud", IDC_ITEM_LIST);
        });
        if (!window) return;
        HWND list = GetDlgItem(window, IDC_ITEM_LIST);
        while (RowCount(list) < rows) Sleep(1);
    });
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    if (started.hProcess) {
        if (WaitForSingleObject(started.hProcess, 10000) != WAIT_OBJECT_0)
            TerminateProcess(started.hProcess, 1);
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
    }
    if (window) times.total = ms;
    return times;
}

void KeepBest(StartUp& best, const StartUp& times) {
    if (times.total < best.total) best = times;
}

// The password as the program stores it, a verifier at the program's count:
// derived once, and written again after each wipe of the key.
void SeedPassword() {
    static std::vector<BYTE> verifier;
    if (verifier.empty()) {
        CreateStoredPassword(kPassword);
        HKEY key = OpenKey(kProgramKeyPath, KEY_QUERY_VALUE);
        BYTE data[256];
        DWORD size = sizeof(data);
        if (RegQueryValueExA(key, kVerifierValueName, nullptr, nullptr, data, &size) ==
            ERROR_SUCCESS)
            verifier.assign(data, data + size);
        CloseKey(key);
        return;
    }
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_CURRENT_USER, kProgramKeyPath, &key);
    RegSetValueExA(key, kVerifierValueName, 0, REG_BINARY, verifier.data(),
                   static_cast<DWORD>(verifier.size()));
    RegCloseKey(key);
}

// One derivation of the verifier at the program's count, alone.
double DerivationMs() {
    PlatformPbkdf2Sha256 derivation;
    std::uint8_t salt[kVerifierSaltBytes] = {};
    std::uint8_t key[kVerifierKeyBytes];
    return ElapsedMs([&] {
        derivation.Derive(kPassword, salt, sizeof(salt), kVerifierIterations, key, sizeof(key));
    });
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {10000, 100000};
    if (!ParseSizes(argc, argv, 1, sizes)) {
        std::fprintf(stderr, "usage: minimum_bench [--sizes 10000,100000]\n");
        return 2;
    }
    const int largest = *std::max_element(sizes.begin(), sizes.end());
    const int oneFolder = std::min(10000, largest);

    Host host;
    host.window = CreateListHost({{kListId, LVS_OWNERDATA}, {kMinimumListId, LVS_OWNERDATA}});
    host.minimumList = GetDlgItem(host.window, kMinimumListId);
    if (!host.list.Attach(host.window, kListId)) {
        std::fprintf(stderr, "cannot create the list views\n");
        return 1;
    }
    const std::string root = BenchRoot();
    const std::string backups = root + "\\backups";
    Items catalogueItems, minimumItems, catalogueFolder, minimumFolder;
    const bool created = CreateDirectoryA(root.c_str(), nullptr) &&
                         CreateDirectoryA(backups.c_str(), nullptr) &&
                         CreateItems(root, 'c', largest, kItemsPerFolder, catalogueItems) &&
                         CreateItems(root, 'm', largest, kItemsPerFolder, minimumItems) &&
                         CreateItems(root, 'f', oneFolder, oneFolder, catalogueFolder) &&
                         CreateItems(root, 'g', oneFolder, oneFolder, minimumFolder);
    if (!created) {
        std::printf("cannot create the files under %s\n", root.c_str());
        return 1;
    }
    std::printf("\n%-26s %9s %12s %12s %7s\n", "operation", "N", "time ms", "minimum ms", "ratio");

    // Load of unchanged items.
    std::vector<std::pair<int, double>> loads;
    for (int size : sizes) {
        const auto [time, minimum] = TimeLoad(host, catalogueItems, minimumItems, size);
        PrintRow("load, nothing to change", size, time, minimum);
        loads.emplace_back(size, time);
    }

    // Hide All, Show All, Backup and Remove All of one folder's items.
    double hideRatio = 0, showRatio = 0, backupRatio = 0, removeRatio = 0;
    {
        SeedKey(kProgramKeyPath, catalogueFolder.paths, oneFolder);
        SeedKey(kMinimumKeyPath, minimumFolder.paths, oneFolder);
        SetHidden(catalogueFolder.paths, oneFolder, true);
        RegistryCatalogueStore store;
        Catalogue catalogue(store, SystemItemDisk());
        host.list.SetSource(&catalogue);
        catalogue.LoadCatalogue();
        SetHidden(minimumFolder.paths, oneFolder, true);
        const double minimumShow =
            MinimumSetAll(host.minimumList, minimumFolder.paths, minimumFolder.folders[0], false);
        const double show = ElapsedMs([&] { catalogue.ShowAll(); });
        const double minimumHide =
            MinimumSetAll(host.minimumList, minimumFolder.paths, minimumFolder.folders[0], true);
        const double hide = ElapsedMs([&] { catalogue.HideAll(); });
        PrintRow("show all, one folder", oneFolder, show, minimumShow);
        PrintRow("hide all, one folder", oneFolder, hide, minimumHide);
        showRatio = show / minimumShow;
        hideRatio = hide / minimumHide;

        const std::string file = backups + "\\backup.vnbk",
                          minimumFile = backups + "\\minimum backup.vnbk";
        std::vector<BackupEntry> listed;
        for (const std::string& path : minimumFolder.paths)
            listed.push_back({path, kBenchDate, ItemFile, ItemHidden});
        const double minimumBackup = MinimumBackup(BackupContent(listed), minimumFile);
        const double backup = ElapsedMs([&] {
            ByteBuffer image;
            MakeBackupImage(catalogue.EncodeForBackup(), image);
            WriteNewFile(file, image);
        });
        PrintRow("backup, one folder", oneFolder, backup, minimumBackup);
        backupRatio = backup / minimumBackup;
        DeleteFileA(file.c_str());
        DeleteFileA(minimumFile.c_str());

        const double minimumRemove =
            MinimumRemoveAll(host.minimumList, minimumFolder.paths, minimumFolder.folders[0]);
        const double remove = ElapsedMs([&] { catalogue.RemoveAll(); });
        PrintRow("remove all, one folder", oneFolder, remove, minimumRemove);
        removeRatio = remove / minimumRemove;
        if (catalogue.ItemCount() != 0)
            std::printf("warning: remove all left %d items\n", catalogue.ItemCount());
    }

    // Restore of one folder's items into an empty catalogue.
    double restoreRatio = 0;
    std::vector<BackupEntry> entries;
    {
        std::vector<BackupEntry> minimumEntries;
        for (const std::string& path : catalogueFolder.paths)
            entries.push_back({path, kBenchDate, ItemFile, ItemHidden});
        for (const std::string& path : minimumFolder.paths)
            minimumEntries.push_back({path, kBenchDate, ItemFile, ItemHidden});
        ByteBuffer image, minimumImage;
        const BackupContent minimumContent(minimumEntries);
        MakeBackupImage(BackupContent(entries), image);
        MakeBackupImage(minimumContent, minimumImage);
        const std::string file = backups + "\\catalogue.vnbk",
                          minimumFile = backups + "\\minimum.vnbk";
        WriteNewFile(file, image);
        WriteNewFile(minimumFile, minimumImage);
        SetHidden(catalogueFolder.paths, oneFolder, false);
        SetHidden(minimumFolder.paths, oneFolder, false);
        RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKeyPath);
        RegDeleteKeyA(HKEY_CURRENT_USER, kMinimumKeyPath);
        CreateProgramKey();
        HKEY minimumKey = nullptr;
        RegCreateKeyA(HKEY_CURRENT_USER, kMinimumKeyPath, &minimumKey);
        CloseKey(minimumKey);
        RegistryCatalogueStore store;
        Catalogue catalogue(store, SystemItemDisk());
        host.list.SetSource(&catalogue);
        const double minimum =
            MinimumRestore(host.minimumList, minimumFile, minimumContent.bytes().size(),
                           minimumFolder.paths, minimumFolder.folders);
        const double time = ElapsedMs([&] {
            std::vector<unsigned char> bytes;
            std::vector<BackupEntry> read;
            ReadBackupFile(file, bytes);
            ReadBackupImage(bytes.data(), bytes.size(), read);
            catalogue.MergeItems(read);
        });
        PrintRow("restore, one folder", oneFolder, time, minimum);
        restoreRatio = time / minimum;
        catalogue.RemoveAll();
    }

    // Restore, Hide All and drop of one folder's items with the safety copy, as
    // the program stores them, against the minimum plus the copy's flushes. The
    // flushes wait for the disk, which other work on the machine slows at
    // random: each side keeps its best of a few rounds.
    double copiedRestoreRatio = 0, copiedHideRatio = 0, copiedDropRatio = 0;
    {
        const std::string copyFolder = root + "\\copy", minimumCopy = backups + "\\minimum.vnsc";
        double restore = 1e300, hide = 1e300, drop = 1e300;
        double minimumRestore = 1e300, minimumHide = 1e300, minimumDrop = 1e300;
        for (int round = 0; round < kCopyRounds; ++round) {
            SetHidden(catalogueFolder.paths, oneFolder, false);
            SetHidden(minimumFolder.paths, oneFolder, false);
            RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKeyPath);
            SeedKey(kMinimumKeyPath, minimumFolder.paths, 0);
            CreateProgramKey();
            RegistryCatalogueStore registry;
            WindowsSafetyCopyFile copyFile(copyFolder + "\\catalogue.vnsc");
            SafeguardedStore store(registry, copyFile);
            Catalogue catalogue(store, SystemItemDisk());
            host.list.SetSource(&catalogue);
            catalogue.LoadCatalogue();
            {
                CopyFlushes copy(minimumCopy, minimumFolder.paths, true, ItemHidden);
                minimumRestore =
                    std::min(minimumRestore,
                             MinimumRestore(host.minimumList, backups + "\\minimum.vnbk",
                                            BackupContent(entries).bytes().size(),
                                            minimumFolder.paths, minimumFolder.folders, &copy));
            }
            restore = std::min(restore, ElapsedMs([&] {
                                   std::vector<unsigned char> bytes;
                                   std::vector<BackupEntry> read;
                                   ReadBackupFile(backups + "\\catalogue.vnbk", bytes);
                                   ReadBackupImage(bytes.data(), bytes.size(), read);
                                   catalogue.MergeItems(read);
                               }));

            catalogue.ShowAll();
            SetHidden(minimumFolder.paths, oneFolder, false);
            {
                CopyFlushes copy(minimumCopy, minimumFolder.paths, false, ItemHidden);
                minimumHide =
                    std::min(minimumHide, MinimumSetAll(host.minimumList, minimumFolder.paths,
                                                        minimumFolder.folders[0], true, &copy));
            }
            hide = std::min(hide, ElapsedMs([&] { catalogue.HideAll(); }));

            catalogue.RemoveAll();
            SetHidden(minimumFolder.paths, oneFolder, false);
            SeedKey(kMinimumKeyPath, minimumFolder.paths, 0);
            {
                CopyFlushes copy(minimumCopy, minimumFolder.paths, true, ItemHidden);
                minimumDrop =
                    std::min(minimumDrop, MinimumDrop(host.minimumList, minimumFolder.paths,
                                                      minimumFolder.folders, copy));
            }
            drop = std::min(drop, ElapsedMs([&] { catalogue.AddItems(catalogueFolder.paths); }));
            if (catalogue.ItemCount() != oneFolder)
                std::printf("warning: the drop listed %d items\n", catalogue.ItemCount());
            catalogue.RemoveAll();
            DeleteFileA((copyFolder + "\\catalogue.vnsc").c_str());
        }
        RemoveDirectoryA(copyFolder.c_str());
        PrintRow("restore, safety copy", oneFolder, restore, minimumRestore);
        PrintRow("hide all, safety copy", oneFolder, hide, minimumHide);
        PrintRow("drop, safety copy", oneFolder, drop, minimumDrop);
        copiedRestoreRatio = restore / minimumRestore;
        copiedHideRatio = hide / minimumHide;
        copiedDropRatio = drop / minimumDrop;
    }

    std::printf("\n");
    for (const auto& [size, time] : loads)
        if (size == 10000) {
            const auto minimum = TimeLoad(host, catalogueItems, minimumItems, 10000).second;
            PrintCheck("load of 10,000 unchanged items within 2x the minimum", time / minimum, 2);
        }
    double load10k = 0, load100k = 0;
    for (const auto& [size, time] : loads) {
        if (size == 10000) load10k = time;
        if (size == 100000) load100k = time;
    }
    if (load10k > 0 && load100k > 0)
        PrintCheck("load of 100,000 within 12x the load of 10,000", load100k / load10k, 12);
    PrintCheck("show all of one folder within 1.3x the minimum", showRatio, 1.3);
    PrintCheck("hide all of one folder within 1.3x the minimum", hideRatio, 1.3);
    PrintCheck("backup of one folder within 1.3x the minimum", backupRatio, 1.3);
    PrintCheck("remove all of one folder within 1.3x the minimum", removeRatio, 1.3);
    PrintCheck("restore within 1.3x the minimum with one zlib pass", restoreRatio, 1.3);
    PrintCheck("restore with the safety copy within 1.3x the minimum plus the copy's flushes",
               copiedRestoreRatio, 1.3);
    PrintCheck("hide all with the safety copy within 1.3x the minimum plus the copy's flushes",
               copiedHideRatio, 1.3);
    PrintCheck("drop with the safety copy within 1.3x the minimum plus the copy's flushes",
               copiedDropRatio, 1.3);

    {
        SeedKey(kProgramKeyPath, catalogueItems.paths, largest);
        RegistryCatalogueStore registry;
        MeasureMemory(host, catalogueItems, largest, registry, "enumerating the key");
        const std::string copyPath = backups + "\\memory.vnsc";
        WindowsSafetyCopyFile copyFile(copyPath);
        SafeguardedStore copied(registry, copyFile);
        Catalogue(copied, SystemItemDisk()).LoadCatalogue(); // writes the copy with the key's time
        MeasureMemory(host, catalogueItems, largest, copied, "from the safety copy");
        DeleteFileA(copyPath.c_str());
    }

    CreateProgramKey();
    const double longest = LongestWaitDuringRestore(host, entries);
    std::printf(
        "\nlongest wait for an answer from the window during a restore of %s items: %.1f ms\n",
        Grouped(oneFolder).c_str(), longest);
    PrintCheck("the window answers within 100 ms", longest / 100, 1);

    // Start-up of the program itself: empty, and with each size of items twice,
    // first after the key was written outside the program (the values are
    // enumerated and the safety copy written anew), then again (the rows come
    // from the copy). Taken in turns, so that a slow spell of the machine meets
    // all alike.
    struct SizedStartUps {
        int size;
        StartUp changed, copied;
        double enumeration, copyRead;
    };
    std::vector<SizedStartUps> startUps;
    for (int size : sizes) startUps.push_back({size, {}, {}, 1e300, 1e300});
    SetHidden(catalogueItems.paths, largest, true);
    StartUp empty;
    for (int round = 0; round < kStartUpRounds; ++round) {
        RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKeyPath);
        DeleteFileA(SafetyCopyPath().c_str());
        SeedPassword();
        KeepBest(empty, TimeStartUp(VARN_PROGRAM_PATH, 0));
        for (SizedStartUps& sized : startUps) {
            SeedKey(kProgramKeyPath, catalogueItems.paths, sized.size);
            SeedPassword();
            KeepBest(sized.changed, TimeStartUp(VARN_PROGRAM_PATH, sized.size));
            KeepBest(sized.copied, TimeStartUp(VARN_PROGRAM_PATH, sized.size));
            sized.enumeration =
                std::min(sized.enumeration, ElapsedMs([] { EnumerateValues(kProgramKeyPath); }));
            // The copy's floor: its file read once and its bytes checksummed once.
            sized.copyRead = std::min(sized.copyRead, ElapsedMs([] {
                                          std::string bytes;
                                          WindowsSafetyCopyFile(SafetyCopyPath()).Read(bytes);
                                          crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                                static_cast<uInt>(bytes.size()));
                                      }));
        }
    }
    std::printf("\nstart-up to the main window with its rows (to the gate; password to window):\n"
                "  empty %.1f ms (%.1f; %.1f)\n",
                empty.total, empty.gate, empty.window);
    for (const SizedStartUps& sized : startUps) {
        const std::string items = Grouped(sized.size);
        std::printf(
            "  %s items, key changed outside: %.1f ms (%.1f; %.1f), %.2fx the empty start-up\n"
            "  %s items, from the safety copy: %.1f ms (%.1f; %.1f), %.2fx the empty start-up\n"
            "    enumerating the %s stored values alone: %.1f ms; reading the copy's file and "
            "checksumming its bytes alone: %.1f ms (%.2fx the empty start-up)\n",
            items.c_str(), sized.changed.total, sized.changed.gate, sized.changed.window,
            sized.changed.total / empty.total, items.c_str(), sized.copied.total, sized.copied.gate,
            sized.copied.window, sized.copied.total / empty.total, Grouped(2 * sized.size).c_str(),
            sized.enumeration, sized.copyRead, sized.copyRead / empty.total);
    }
    for (const SizedStartUps& sized : startUps) {
        for (const auto& [size, limit] :
             {std::make_pair(10000, 1.1), std::make_pair(100000, 1.5)}) {
            if (size != sized.size) continue;
            char text[100];
            std::snprintf(text, sizeof(text),
                          "start-up with %s items from the safety copy within %.1fx the "
                          "empty start-up",
                          Grouped(size).c_str(), limit);
            PrintCheck(text, sized.copied.total / empty.total, limit);
        }
        // The floor of a start from the copy: the empty start-up, the copy's file
        // read and its bytes checksummed.
        PrintCheck(
            "start-up with " + Grouped(sized.size) +
                " items from the safety copy within 1.1x the empty start-up plus reading the copy",
            sized.copied.total / (empty.total + sized.copyRead), 1.1);
        // Enumerating the values is the least a start with a key changed outside
        // can take, beside the empty start-up.
        PrintCheck(
            "start-up with " + Grouped(sized.size) +
                " items, key changed outside, within 1.3x the empty start-up plus the enumeration",
            sized.changed.total / (empty.total + sized.enumeration), 1.3);
    }
    // The verifier is derived between OK and the main window: the time it adds to
    // every start, at the count the program writes.
    double derivation = 1e300;
    for (int round = 0; round < kStartUpRounds; ++round)
        derivation = std::min(derivation, DerivationMs());
    std::printf("  password to main window with the verifier (PBKDF2-HMAC-SHA256, %s iterations): "
                "%.1f ms; the derivation alone %.1f ms\n",
                Grouped(static_cast<int>(kVerifierIterations)).c_str(), empty.window, derivation);

    RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKeyPath);
    RegDeleteKeyA(HKEY_CURRENT_USER, kMinimumKeyPath);
    DeleteFileA(SafetyCopyPath().c_str());
    for (const Items* items : {&catalogueItems, &minimumItems, &catalogueFolder, &minimumFolder})
        DeleteItems(*items);
    DeleteFileA((backups + "\\catalogue.vnbk").c_str());
    DeleteFileA((backups + "\\minimum.vnbk").c_str());
    RemoveDirectoryA(backups.c_str());
    RemoveDirectoryA(root.c_str());
    DestroyWindow(host.window);
    return 0;
}
