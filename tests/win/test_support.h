// Real-platform fixtures for the Windows tests: the catalogue's registry key,
// a temporary folder with files, and a list view to hold rows.
#pragma once

#include "framework/list_view.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// Deletes the catalogue's key with all its values and creates it empty.
void ResetCatalogueKey();
// The key's last-write time, as the program's store reads it.
std::uint64_t CatalogueKeyTime();
// A whole safety copy of `values` that recorded the key's last-write time `time`.
std::string SafetyCopyOf(const std::map<std::string, std::string>& values, std::uint64_t time);
// Every value of the key as text, by name.
std::map<std::string, std::string> ReadCatalogueKey();
// The paths the key lists, unscrambled.
std::set<std::string> StoredPaths();
// A REG_SZ value written as the program writes them (no terminating zero).
void WriteCatalogueValue(const std::string& name, const std::string& text);
// The key and the program's safety copy, so that no item comes back from it.
void DeleteCatalogueKey();
// Stores item `number` as the program stores it.
void SeedCatalogueItem(int number, const std::string& path, int type, int state,
                       const std::string& date = "1:2:2026 3:4");

// Stores a verifier of `password` as the program stores one, but with the
// cheap count `iterations`: the program writes 600,000 and reads any count
// from 1,000, so that tests which only need to pass the gate stay fast.
void StoreTestPassword(const std::string& password = "test", std::uint32_t iterations = 1000);
// Stores `password` as older versions did: under the old cipher, as "VNO".
void StoreOldPassword(const std::string& password);
// A value of the key, its bytes and type; false when it is not there.
bool ReadKeyValue(const std::string& name, std::vector<BYTE>& bytes, DWORD& type);
// Writes a value of the key with any type and bytes.
void WriteKeyValue(const std::string& name, DWORD type, const std::vector<BYTE>& bytes);
// The name of a value of the key that gives `password` away: holds its bytes (as
// typed or in UTF-16), or decrypts with the old cipher to it; "" when none does.
std::string ValueGivingAway(const std::string& password);
// The names of the program's password values and its count of wrong attempts.
bool IsPasswordValueName(const std::string& name);

// Attribute bits that hiding and showing decide.
constexpr DWORD kVisibilityBits =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
DWORD VisibilityOf(const std::string& path);

// What `folder` holds (without "." and ".."), as FindFirstFile reports it.
std::vector<WIN32_FIND_DATAA> FolderEntries(const std::string& folder);

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const;    // creates an empty file
    std::string Folder(const std::string& name) const;  // creates a folder
    std::string Missing(const std::string& name) const; // a path that does not exist
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A hidden window with a four-column report list bound to `list`.
class ListHost {
public:
    ListHost();
    ~ListHost();
    ListHost(const ListHost&) = delete;
    ListHost& operator=(const ListHost&) = delete;
    ListView list;

private:
    HWND m_window = nullptr;
};
