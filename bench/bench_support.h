// What both benchmarks share: timing, item files in folders, registry keys
// seeded as the program stores them, and a hidden window with an owner-data list
// that answers the list's requests for texts.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

constexpr char kBenchDate[] = "1:6:2025 9:30";

template <typename Work> double ElapsedMs(Work&& work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// 100000 as "100,000".
std::string Grouped(int number);

// Empty files in folders of `perFolder`, `root`\<side><number>\item <k>.txt.
struct Items {
    std::vector<std::string> folders;
    std::vector<std::string> paths;
};
bool CreateItems(const std::string& root, char side, int count, int perFolder, Items& items);
// Hidden and system attributes do not stop DeleteFileA.
void DeleteItems(const Items& items);
bool IsHidden(const std::string& path);
// Sets or clears the hidden and system bits of the first `count` items.
void SetHidden(const std::vector<std::string>& paths, int count, bool hidden);

HKEY OpenKey(const char* path, REGSAM access);
void CloseKey(HKEY key);
DWORD ValueCount(const char* path);
// As the program stores text: without the terminating zero.
void SetText(HKEY key, const std::string& name, const std::string& text);
std::string Scrambled(std::string path);
// The state value of a file in `state`, dated kBenchDate.
std::string StateText(int state);
// A fresh key holding the first `count` paths as hidden files.
void SeedKey(const char* path, const std::vector<std::string>& paths, int count);

// A folder of its own under the temporary folder, for one run.
std::string BenchRoot();

// A hidden top-level window with report list views of four columns, given as (id,
// extra style); it hands their requests for texts back to them, as the program's
// dialogs do for an owner-data list.
HWND CreateListHost(const std::vector<std::pair<int, DWORD>>& lists);
int RowCount(HWND list);

// "--sizes 1000,10000": the sizes a benchmark runs, each at least `least`; true
// without arguments (the sizes stay as given).
bool ParseSizes(int argc, char** argv, int least, std::vector<int>& sizes);
