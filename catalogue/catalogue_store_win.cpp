/*
 * Keeps the catalogue's records as values of the program's registry key. Each method opens the key
 * with only the access it needs, and each write or delete flushes the key before it reports
 * success. The writing methods keep the system's failure code in m_lastFailure for LastFailure,
 * while ReadAll and ReadKeyTime only answer false. Text goes in as REG_SZ without its terminating
 * zero and comes back cut at the first zero byte.
 */
#include "catalogue/catalogue_store.h"

#include "framework/program_key.h"
#include "catalogue/stored_values.h"

namespace {
// True for a registry call that succeeded; otherwise its result is kept in
// `reason`.
bool Succeeded(LONG result, std::uint32_t& reason) {
    // The reason is only overwritten on failure, so a later success leaves an earlier code in
    // place.
    if (result != ERROR_SUCCESS) reason = static_cast<std::uint32_t>(result);
    return result == ERROR_SUCCESS;
}

UniqueRegistryKey OpenKeeping(REGSAM access, std::uint32_t& reason) {
    UniqueRegistryKey key = OpenProgramKey(access);
    // When no key comes back, the thread's last error is taken as the reason.
    if (!key) reason = GetLastError();
    return key;
}

// Stored as text of its own length, without the terminating zero.
bool SetText(HKEY key, const std::string& name, const std::string& text, std::uint32_t& reason) {
    // The size given is text.size(), so no terminating zero is stored; ReadAll copes with either
    // form.
    return Succeeded(RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(text.data()),
                                    static_cast<DWORD>(text.size())),
                     reason);
}
} // namespace

bool RegistryCatalogueStore::ReadAll(StoredRecords& records) {
    UniqueRegistryKey key = OpenProgramKey(KEY_QUERY_VALUE);
    if (!key) return false;
    DWORD count = 0;
    // The value count only sizes the Reserve below; the loop ends at the first result that is
    // neither success nor more-data, not at this count.
    if (RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    records.Reserve(count);
    // Names up to the registry's limit and data up to one byte past what loading
    // accepts, so that oversized values are recognised and skipped one by one.
    std::vector<char> name(16384);
    BYTE data[kMaxValueBytes + 1];
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataSize = sizeof(data);
        LONG result = RegEnumValueA(key.get(), index, name.data(), &nameLength, nullptr, nullptr,
                                    data, &dataSize);
        // The index still advances, so the value after the oversized one is still read.
        if (result == ERROR_MORE_DATA) continue; // a value too large to be ours
        if (result != ERROR_SUCCESS) break;      // the end of the values
        // A value of exactly kMaxValueBytes + 1 bytes fits the buffer but is skipped here, as is
        // an overlong name.
        if (nameLength > kMaxValueNameLength || dataSize > kMaxValueBytes) continue;
        const char* text = reinterpret_cast<const char*>(data);
        // The text ends at the first zero or at dataSize, whichever comes first: data "ab\0" with
        // dataSize 3 gives length 2.
        std::string::size_type length = 0;
        while (length < dataSize && text[length] != '\0') ++length;
        records.Take(std::string(name.data(), nameLength), std::string(text, length));
    }
    return true;
}

bool RegistryCatalogueStore::WriteRecords(int firstNumber,
                                          const std::vector<StoredRecordText>& records) {
    // An empty list answers true without opening or flushing the key, so the key's last-write time
    // is left unchanged.
    if (records.empty()) return true;
    UniqueRegistryKey key = OpenKeeping(KEY_SET_VALUE, m_lastFailure);
    if (!key) return false;
    int number = firstNumber;
    for (const StoredRecordText& record : records) {
        // The path value goes before the state value; if the state write fails, that number's path
        // value stays written.
        if (!SetText(key.get(), PathValueName(number), record.scrambledPath, m_lastFailure) ||
            !SetText(key.get(), StateValueName(number), record.stateValue, m_lastFailure))
            return false;
        ++number;
    }
    // Even when every value was set, the call answers by the flush's result.
    return Succeeded(RegFlushKey(key.get()), m_lastFailure);
}

// Each value is written over in one call, so it is never missing in between.
bool RegistryCatalogueStore::WriteStates(const std::vector<std::pair<int, std::string>>& states) {
    if (states.empty()) return true;
    UniqueRegistryKey key = OpenKeeping(KEY_QUERY_VALUE | KEY_SET_VALUE, m_lastFailure);
    if (!key) return false;
    for (const auto& [number, stateValue] : states)
        if (!SetText(key.get(), StateValueName(number), stateValue, m_lastFailure)) return false;
    return Succeeded(RegFlushKey(key.get()), m_lastFailure);
}

bool RegistryCatalogueStore::DeleteValues(const std::vector<std::string>& names) {
    if (names.empty()) return true;
    UniqueRegistryKey key = OpenKeeping(KEY_SET_VALUE, m_lastFailure);
    if (!key) return false;
    bool deleted = true;
    for (const std::string& name : names) {
        const LONG result = RegDeleteValueA(key.get(), name.c_str());
        // The loop does not stop at a failed delete, so the later names are still tried; a missing
        // value neither fails nor records a reason.
        if (result != ERROR_FILE_NOT_FOUND) deleted = Succeeded(result, m_lastFailure) && deleted;
    }
    // Because of the short-circuit, the flush is attempted only when every delete succeeded.
    return deleted && Succeeded(RegFlushKey(key.get()), m_lastFailure);
}

bool RegistryCatalogueStore::ReadKeyTime(std::uint64_t& time) {
    UniqueRegistryKey key = OpenProgramKey(KEY_QUERY_VALUE);
    FILETIME written{};
    if (!key || RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, &written) != ERROR_SUCCESS)
        return false;
    // The two 32-bit halves of the FILETIME become one 64-bit count, with the high half shifted up
    // by 32.
    time = (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    return true;
}
