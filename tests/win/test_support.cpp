/*
 * Helpers the Windows tests share to set up and inspect the program's state from outside the
 * program. Most work on the key at kProgramKeyPath under HKEY_CURRENT_USER, where each catalogue
 * row is a pair of values, VNS_n holding the scrambled path and VNT_n a comma-separated type,
 * state and date, beside the password values. The safety copy file is built from the same name and
 * text pairs and deleted together with the key. Each registry helper opens the key, does one job
 * and closes it, so they can be called in any order and the first write creates the key.
 * TempFolder owns a uniquely named folder under the temp directory and removes it with all it
 * holds; ListHost keeps a popup window around a report-style list view.
 */
#include "test_support.h"

#include "catalogue/catalogue_store.h"
#include "catalogue/path_scramble.h"
#include "catalogue/safety_copy_codec.h"
#include "catalogue/safety_copy_file_win.h"
#include "framework/program_key.h"
#include "framework/code_page.h"
#include "framework/control.h"
#include "security/password_cipher.h"
#include "security/password_verifier.h"
#include "security/platform_derivation.h"
#include "security/stored_password.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <vector>

void DeleteCatalogueKey() {
    // Results are ignored: a key or copy already gone is the state the caller wants.
    RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKeyPath);
    DeleteFileA(SafetyCopyPath().c_str());
}

std::set<std::string> StoredPaths() {
    std::set<std::string> paths;
    for (const auto& [name, text] : ReadCatalogueKey()) {
        // Only path values count; their VNT_ partners and the password values are skipped.
        if (name.compare(0, 4, "VNS_") != 0) continue;
        std::string path = text;
        // Unscrambled in place, the reverse of the ScramblePath in SeedCatalogueItem, so the set
        // holds plain paths, sorted and without duplicates.
        UnscramblePath(path);
        paths.insert(path);
    }
    return paths;
}

void ResetCatalogueKey() {
    // Unlike DeleteCatalogueKey, an empty key is left behind, so a test starts with the key
    // present but nothing in it.
    DeleteCatalogueKey();
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_CURRENT_USER, kProgramKeyPath, &key);
    RegCloseKey(key);
}

std::uint64_t CatalogueKeyTime() {
    RegistryCatalogueStore registry;
    std::uint64_t time = 0;
    // 0 stands for a time that could not be read.
    return registry.ReadKeyTime(time) ? time : 0;
}

std::string SafetyCopyOf(const std::map<std::string, std::string>& values, std::uint64_t time) {
    // The header, then one set-value record per pair in the map's name order, then the key's time
    // last.
    std::string bytes = SafetyCopyHeader();
    for (const auto& [name, data] : values) AppendSetValue(bytes, name, data);
    AppendKeyTime(bytes, time);
    return bytes;
}

void SeedCatalogueItem(int number, const std::string& path, int type, int state,
                       const std::string& date) {
    std::string scrambled = path;
    ScramblePath(scrambled);
    // For example number 2, type 1, state 0 and date "x" give VNS_2 with the scrambled path and
    // VNT_2 with "1,0,x".
    WriteCatalogueValue("VNS_" + std::to_string(number), scrambled);
    WriteCatalogueValue("VNT_" + std::to_string(number),
                        std::to_string(type) + "," + std::to_string(state) + "," + date);
}

std::map<std::string, std::string> ReadCatalogueKey() {
    std::map<std::string, std::string> values;
    HKEY key = nullptr;
    // A missing key gives an empty map, not an error.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return values;
    std::vector<char> name(16384);
    std::vector<BYTE> data(1 << 16);
    for (DWORD index = 0;; ++index) {
        // The buffers are reused for every value, so both lengths are reset each time, as
        // RegEnumValueA overwrites them with those of the value read.
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        // Enumeration ends at the first index that does not return ERROR_SUCCESS, normally when
        // the values run out.
        if (RegEnumValueA(key, index, name.data(), &nameLength, nullptr, nullptr, data.data(),
                          &dataSize) != ERROR_SUCCESS)
            break;
        std::string text(reinterpret_cast<const char*>(data.data()), dataSize);
        // Text stops at the first zero byte, which drops a REG_SZ terminator and cuts binary
        // values at their first zero.
        text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
        // Keyed by name, so the map hands values back sorted by name.
        values[std::string(name.data(), nameLength)] = text;
    }
    RegCloseKey(key);
    return values;
}

void WriteCatalogueValue(const std::string& name, const std::string& text) {
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_CURRENT_USER, kProgramKeyPath, &key);
    // Stored as REG_SZ with exactly text.size() bytes, under the key RegCreateKeyA opens or
    // creates.
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                   static_cast<DWORD>(text.size()));
    RegCloseKey(key);
}

void StoreTestPassword(const std::string& password, std::uint32_t iterations) {
    std::array<std::uint8_t, kVerifierSaltBytes> salt{};
    // A fresh random salt on each call, so two stores of one password give different verifiers.
    PlatformRandomBytes(salt.data(), salt.size());
    PlatformPbkdf2Sha256 derivation;
    PasswordVerifier verifier;
    // When no verifier can be made nothing is written, and any earlier verifier stays.
    if (!MakeVerifier(derivation, password, salt, iterations, verifier)) return;
    const std::vector<std::uint8_t> value = EncodeVerifier(verifier);
    WriteKeyValue(kVerifierValueName, REG_BINARY, std::vector<BYTE>(value.begin(), value.end()));
}

void StoreOldPassword(const std::string& password) {
    PasswordCipher cipher(kPassPhrase);
    // The zero-filled buffer is 64 bytes longer than the password; Encrypt works on it in place
    // and returns how many bytes to store.
    std::vector<char> buffer(password.size() + 64, '\0');
    std::copy(password.begin(), password.end(), buffer.begin());
    const int length = cipher.Encrypt(buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) return;
    WriteKeyValue(kOldPasswordValueName, REG_BINARY,
                  std::vector<BYTE>(buffer.begin(), buffer.begin() + length));
}

bool ReadKeyValue(const std::string& name, std::vector<BYTE>& bytes, DWORD& type) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kProgramKeyPath, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    // Asked once with no buffer for the size, then again to fill bytes; the resize keeps the size
    // the second call reports.
    bool found =
        RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    if (found) {
        bytes.assign(size, 0);
        found = RegQueryValueExA(key, name.c_str(), nullptr, &type, bytes.data(), &size) ==
                ERROR_SUCCESS;
        bytes.resize(size);
    }
    RegCloseKey(key);
    return found;
}

void WriteKeyValue(const std::string& name, DWORD type, const std::vector<BYTE>& bytes) {
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_CURRENT_USER, kProgramKeyPath, &key);
    RegSetValueExA(key, name.c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

std::string ValueGivingAway(const std::string& password) {
    const std::wstring wide = Widen(password);
    // The password's UTF-16 bytes, to find it stored as wide text too.
    const std::string utf16(reinterpret_cast<const char*>(wide.data()),
                            wide.size() * sizeof(wchar_t));
    PasswordCipher cipher(kPassPhrase);
    for (const auto& [name, text] : ReadCatalogueKey()) {
        std::vector<BYTE> bytes;
        DWORD type = REG_NONE;
        // Each value is read again raw, as ReadCatalogueKey cuts values at the first zero byte.
        if (!ReadKeyValue(name, bytes, type)) continue;
        const std::string data(bytes.begin(), bytes.end());
        if (data.find(password) != std::string::npos || data.find(utf16) != std::string::npos)
            return name;
        // A zero past the data ends the decrypted text so it compares as a C string; Decrypt is
        // given the length without it.
        bytes.push_back(0);
        if (cipher.Decrypt(bytes.data(), static_cast<int>(bytes.size() - 1)) >= 0 &&
            reinterpret_cast<const char*>(bytes.data()) == password)
            return name;
    }
    // Empty when no value holds the password plainly, in UTF-16 or under the old cipher.
    return "";
}

bool IsPasswordValueName(const std::string& name) {
    // The verifier, the old-format password and the count of wrong attempts; catalogue checks
    // leave these out.
    return name == kVerifierValueName || name == kOldPasswordValueName ||
           name == kFailedAttemptsValueName;
}

DWORD VisibilityOf(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    // A path whose attributes cannot be read gives INVALID_FILE_ATTRIBUTES unmasked; otherwise
    // only kVisibilityBits remain.
    return attributes == INVALID_FILE_ATTRIBUTES ? attributes : attributes & kVisibilityBits;
}

TempFolder::TempFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // Counts the folders made in this process so each name differs, for example varn_test_4242_3
    // for the third in process 4242.
    static int serial = 0;
    m_path = std::string(temp) + "varn_test_" + std::to_string(GetCurrentProcessId()) + "_" +
             std::to_string(++serial);
    CreateDirectoryA(m_path.c_str(), nullptr);
}

std::vector<WIN32_FIND_DATAA> FolderEntries(const std::string& folder) {
    std::vector<WIN32_FIND_DATAA> entries;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    // A folder that cannot be searched gives no entries.
    if (search == INVALID_HANDLE_VALUE) return entries;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") entries.push_back(found);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return entries;
}

namespace {
// Deletes a folder and all it holds; attributes first, so that a read-only or
// system item does not stay behind.
void RemoveTree(const std::string& folder) {
    for (const WIN32_FIND_DATAA& entry : FolderEntries(folder)) {
        const std::string path = folder + "\\" + entry.cFileName;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // Folders are emptied by recursion first, as RemoveDirectoryA only removes an empty
        // folder.
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(path);
        else
            DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(folder.c_str());
}
} // namespace

TempFolder::~TempFolder() { RemoveTree(m_path); }

std::string TempFolder::File(const std::string& name) const {
    std::string path = m_path + "\\" + name;
    // CREATE_ALWAYS makes an empty file and empties one already there; the path is returned even
    // if creation fails.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
    return path;
}

std::string TempFolder::Folder(const std::string& name) const {
    std::string path = m_path + "\\" + name;
    // A folder already there is left as it is; the path is returned either way.
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

// Only the path is built and nothing is created, for items that must not exist.
std::string TempFolder::Missing(const std::string& name) const { return m_path + "\\" + name; }

namespace {
constexpr int kListId = 100;
constexpr char kHostClass[] = "VarnListHost";

} // namespace

ListHost::ListHost() {
    InitCommonControls();
    WNDCLASSA hostClass{};
    // The host is the list's parent, so the messages the list sends its parent go through
    // Control::ReflectingParentProc.
    hostClass.lpfnWndProc = Control::ReflectingParentProc;
    hostClass.hInstance = GetModuleHandleA(nullptr);
    hostClass.lpszClassName = kHostClass;
    RegisterClassA(&hostClass); // fails harmlessly once registered
    m_window = CreateWindowA(kHostClass, "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    // LVS_OWNERDATA makes the list virtual: it keeps no items of its own and asks its parent for
    // what it shows.
    CreateWindowA(WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 0, 0, 600,
                  400, m_window, reinterpret_cast<HMENU>(kListId), GetModuleHandleA(nullptr),
                  nullptr);
    // list is bound to the child through its parent and the id kListId.
    list.Attach(m_window, kListId);
    // Four columns of 100 pixels with empty headings.
    for (int column = 0; column < 4; ++column) list.InsertColumn(column, "", 100);
}

// Destroying the host also destroys its child list view.
ListHost::~ListHost() { DestroyWindow(m_window); }
