// The program's catalogue at work for tests/win/kill_test.sh, which kills it (or
// the Wine server under it, as a power cut would) at random moments: on the real
// registry key, the real safety copy and real folders, it starts as the program
// starts (loading the catalogue) and then restores, drops, hides all, shows all,
// adds and removes until it is killed. After each kill the script runs the
// check, which starts as the program does (items the registry lost come back
// from the safety copy) and counts the hidden items that the stored catalogue
// then does not name.
//
//   kill_workload prepare <folder> <count>  makes 2 x <count> folders and a backup of half
//   kill_workload run <folder>              loads, makes <folder>\working, then works
//                                           round after round
//   kill_workload check <folder>            prints "listed again L, hidden H, orphaned O";
//                                           exit 1 if O > 0
//   kill_workload clean <folder>            loads, then removes every item (shown first)
//                                           and deletes the key and the safety copy
#include "framework/program_key.h"
#include "backup/backup_file.h"
#include "backup/backup_image.h"
#include "catalogue/catalogue.h"
#include "catalogue/item_disk_win.h"
#include "catalogue/item_path.h"
#include "catalogue/safety_copy_file_win.h"
#include "catalogue/stored_catalogue.h"
#include "test_support.h"

#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int kRounds = 200; // a run left alone ends after this many
constexpr int kAddsPerRound = 8;

std::string BackupPath(const std::string& folder) { return folder + "\\restore.vnbk"; }
std::string DroppedPath(const std::string& folder, int i) {
    return folder + "\\dropped " + std::to_string(i);
}

// The program's catalogue as it starts: the gate has made the key (a power cut
// may have lost it), then the catalogue loads.
struct Started {
    Started() {
        CreateProgramKey();
        host.list.SetSource(&catalogue);
        listedAgain = catalogue.LoadCatalogue();
    }
    ListHost host;
    ProgramCatalogueStore stored;
    Catalogue catalogue{stored.store, SystemItemDisk()};
    int listedAgain = 0;
};

int Prepare(const std::string& folder, int count) {
    CreateDirectoryA(folder.c_str(), nullptr);
    std::vector<BackupEntry> entries;
    for (int i = 0; i < count; ++i) {
        const std::string path = folder + "\\restored " + std::to_string(i);
        CreateDirectoryA(path.c_str(), nullptr);
        entries.push_back({path, "1:2:2026 3:4", ItemFolder, i % 4 == 0 ? ItemShown : ItemHidden});
        CreateDirectoryA(DroppedPath(folder, i).c_str(), nullptr);
    }
    ByteBuffer image;
    DeleteFileA(BackupPath(folder).c_str());
    return MakeBackupImage(BackupContent(entries), image) && WriteNewFile(BackupPath(folder), image)
               ? 0
               : 2;
}

int Run(const std::string& folder) {
    std::vector<unsigned char> file;
    std::vector<BackupEntry> entries;
    if (!ReadBackupFile(BackupPath(folder), file) ||
        !ReadBackupImage(file.data(), file.size(), entries))
        return 2;
    std::vector<std::string> dropped;
    for (std::size_t i = 0; i < entries.size(); ++i)
        dropped.push_back(DroppedPath(folder, static_cast<int>(i)));
    Started started;
    Catalogue& catalogue = started.catalogue;
    catalogue.ApplyStates();
    // Tells the script that the work begins.
    CloseHandle(CreateFileA((folder + "\\working").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    for (int round = 0; round < kRounds; ++round) {
        catalogue.MergeItems(entries);
        catalogue.AddItems(dropped);
        catalogue.HideAll();
        catalogue.ShowAll();
        catalogue.HideAll();
        for (int i = 0; i < kAddsPerRound; ++i) {
            const std::string path = folder + "\\added " + std::to_string(GetCurrentProcessId()) +
                                     " " + std::to_string(round) + " " + std::to_string(i);
            CreateDirectoryA(path.c_str(), nullptr);
            catalogue.AddItem(path, ItemFolder);
        }
        catalogue.RemoveItem(catalogue.ItemCount() / 2);
        catalogue.RemoveAll();
    }
    return 0;
}

int Check(const std::string& folder) {
    const int listedAgain = Started().listedAgain;
    RegistryCatalogueStore store;
    StoredRecords records;
    store.ReadAll(records);
    std::set<std::string> stored;
    for (const auto& record : records.Finish())
        stored.insert(ExamineItemPath(SystemItemDisk(), record->path).key);
    int hidden = 0, orphaned = 0;
    for (const WIN32_FIND_DATAA& entry : FolderEntries(folder)) {
        if (!(entry.dwFileAttributes & kHiddenBits)) continue;
        ++hidden;
        if (stored.count(ExamineItemPath(SystemItemDisk(), folder + "\\" + entry.cFileName).key))
            continue;
        ++orphaned;
        std::printf("orphaned: %s\n", entry.cFileName);
    }
    std::printf("listed again %d, hidden %d, orphaned %d\n", listedAgain, hidden, orphaned);
    return orphaned == 0 ? 0 : 1;
}

int Clean() {
    bool removed = false;
    {
        Started started;
        started.catalogue.ApplyStates();
        removed = started.catalogue.RemoveAll().allChanged;
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKeyPath);
    DeleteFileA(SafetyCopyPath().c_str());
    return removed ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string mode = argv[1], folder = argv[2];
    if (mode == "prepare" && argc == 4) return Prepare(folder, std::atoi(argv[3]));
    if (mode == "run") return Run(folder);
    if (mode == "check") return Check(folder);
    if (mode == "clean") return Clean();
    return 2;
}
