/*
 * Loads a file's whole version resource into a buffer, takes the first language and code page pair
 * from its translation table and asks for the named string under that pair. The program's own
 * version goes the same way, with the running module's file name.
 */
#include "framework/version_info.h"

#include "framework/code_page.h"

#include <windows.h>

#include <vector>

std::string VersionString(const std::string& path, const char* name) {
    const std::wstring file = Widen(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<BYTE> block(size);
    // The block must outlive every VerQueryValueW result below, since those results point into it.
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return {};
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    // Fewer bytes than one pair leave no translation to build the query from.
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length) ||
        length < sizeof(Translation))
        return {};
    wchar_t query[128];
    // Language 0x0409 with code page 0x04B0 gives the block name 040904b0, since %04x writes
    // lowercase hex.
    swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations->language, translations->codePage,
             Widen(name).c_str());
    wchar_t* text = nullptr;
    if (!VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&text), &length) || length == 0) return {};
    // The length counts the closing zero when there is one.
    std::wstring value(text, length);
    // Cuts at the first zero, so a counted closing zero does not stay in the text.
    value.resize(wcsnlen(value.c_str(), length));
    return Narrow(value);
}

std::string OwnVersionString(const char* name) {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        // A name that fills the buffer may be cut short, so the buffer doubles (260, 520, ...)
        // until the length comes back below its size.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return VersionString(Narrow(std::wstring(path.data(), length)), name);
        path.resize(path.size() * 2);
    }
}
