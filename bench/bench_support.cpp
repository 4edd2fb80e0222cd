/*
 * Helpers the benchmarks share for setting up and observing a run. Item files are created in
 * numbered folders under a per-process root, and each Items records what was made so that
 * DeleteItems can remove it. The registry helpers all work under HKEY_CURRENT_USER and show
 * failure only as a null key or a zero count. CreateListHost builds a window of report list views
 * whose rows RowCount reads back.
 */
#include "bench_support.h"

#include "catalogue/item_record.h"
#include "catalogue/path_scramble.h"
#include "catalogue/stored_values.h"
#include "framework/control.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

std::string Grouped(int number) {
    std::string digits = std::to_string(number);
    // Inserts a comma every three digits, counting from the right, and stops before position 0. So
    // 999 gets no comma and 1234567 becomes 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

bool CreateItems(const std::string& root, char side, int count, int perFolder, Items& items) {
    for (int k = 0; k < count; ++k) {
        // A new folder begins at every multiple of perFolder, which must be positive. With count
        // 25, perFolder 10 and side 'A', folders A0, A1 and A2 get 10, 10 and 5 items.
        if (k % perFolder == 0) {
            items.folders.push_back(root + "\\" + side + std::to_string(k / perFolder));
            // A failure stops at once with false. The folder is listed before it is created, so
            // whatever was listed stays in items for DeleteItems to remove.
            if (!CreateDirectoryA(items.folders.back().c_str(), nullptr)) return false;
        }
        std::string path = items.folders.back() + "\\item " + std::to_string(k) + ".txt";
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        // Only an empty file is wanted, so the handle is closed at once.
        CloseHandle(file);
        items.paths.push_back(path);
    }
    return true;
}

void DeleteItems(const Items& items) {
    // Files go first, because RemoveDirectoryA removes only an empty folder.
    for (const std::string& path : items.paths) DeleteFileA(path.c_str());
    for (const std::string& folder : items.folders) RemoveDirectoryA(folder.c_str());
}

bool IsHidden(const std::string& path) {
    // A missing path gives INVALID_FILE_ATTRIBUTES, which has every bit set, so it counts as
    // hidden.
    return (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0;
}

void SetHidden(const std::vector<std::string>& paths, int count, bool hidden) {
    // Hiding sets both the hidden and the system bits. Showing replaces all attributes with
    // FILE_ATTRIBUTE_NORMAL. count must not exceed paths.size().
    for (int k = 0; k < count; ++k)
        SetFileAttributesA(paths[k].c_str(), hidden ? FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
                                                    : FILE_ATTRIBUTE_NORMAL);
}

HKEY OpenKey(const char* path, REGSAM access) {
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, &key);
    return key;
}

void CloseKey(HKEY key) {
    if (key) RegCloseKey(key);
}

DWORD ValueCount(const char* path) {
    HKEY key = OpenKey(path, KEY_QUERY_VALUE);
    DWORD count = 0;
    // When the key cannot be opened the count stays 0, so a missing key and an empty one look the
    // same.
    if (key)
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                         nullptr, nullptr, nullptr);
    CloseKey(key);
    return count;
}

void SetText(HKEY key, const std::string& name, const std::string& text) {
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                   static_cast<DWORD>(text.size()));
}

std::string Scrambled(std::string path) {
    ScramblePath(path);
    return path;
}

std::string StateText(int state) { return FormatStateValue(ItemFile, state, kBenchDate); }

// Wine keeps a key's values sorted by name and moves the later ones up on every
// insert, so they go in in name order: in number order 200,000 values take Wine
// minutes.
void SeedKey(const char* path, const std::vector<std::string>& paths, int count) {
    // Any old key is deleted first, so that a smaller run does not inherit values left by a larger
    // one.
    RegDeleteKeyA(HKEY_CURRENT_USER, path);
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, path, &key) != ERROR_SUCCESS) return;
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    // Sorting by each number's decimal text gives 0, 1, 10, 100, 11, …, 19, 2, 20 for count 101,
    // the order the comment above asks for.
    std::sort(numbers.begin(), numbers.end(),
              [](int a, int b) { return std::to_string(a) < std::to_string(b); });
    // All path values are written before any state value, and every state value is the same hidden
    // text, built once.
    for (int k : numbers) SetText(key, PathValueName(k), Scrambled(paths[k]));
    const std::string hidden = StateText(ItemHidden);
    for (int k : numbers) SetText(key, StateValueName(k), hidden);
    RegCloseKey(key);
}

std::string BenchRoot() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps concurrent runs apart. The folder itself is not created here.
    return std::string(temp) + "varn_bench_" + std::to_string(GetCurrentProcessId());
}

HWND CreateListHost(const std::vector<std::pair<int, DWORD>>& lists) {
    InitCommonControls();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Control::ReflectingParentProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "VarnBenchHost";
    RegisterClassA(&windowClass);
    HWND host =
        CreateWindowExA(0, windowClass.lpszClassName, "Catalogue bench", WS_OVERLAPPEDWINDOW, 0, 0,
                        800, 600, nullptr, nullptr, instance, nullptr);
    const char* headings[] = {"Path", "Type", "State", "Date"};
    // Every list covers the same 780 by 560 area of the host. Its id reaches the child window
    // through the HMENU argument.
    for (const auto& [id, extraStyle] : lists) {
        const DWORD style =
            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | extraStyle;
        HWND list =
            CreateWindowExA(0, WC_LISTVIEWA, "", style, 0, 0, 780, 560, host,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        // Each list gets the same four 150-pixel columns, with column k showing subitem k.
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

bool ParseSizes(int argc, char** argv, int least, std::vector<int>& sizes) {
    // With no arguments, the caller's default sizes stay as they were.
    if (argc == 1) return true;
    if (argc != 3 || std::string(argv[1]) != "--sizes") return false;
    sizes.clear();
    for (const char* text = argv[2]; *text;) {
        char* end = nullptr;
        const long size = std::strtol(text, &end, 10);
        // Each number must lie within [least, 999999] and be followed by a comma or the end.
        // "1000,,2000" fails at the empty field, while "1000," ends the loop and succeeds.
        if (end == text || size < least || size > 999999 || (*end && *end != ',')) return false;
        sizes.push_back(static_cast<int>(size));
        text = *end ? end + 1 : end;
    }
    // An empty argument after --sizes leaves sizes empty, which is refused. After a failure, sizes
    // may already be cleared or partly filled.
    return !sizes.empty();
}
