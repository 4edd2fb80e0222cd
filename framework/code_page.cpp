#include "framework/code_page.h"

#include "framework/utf8.h"

#include <windows.h>

namespace {
std::wstring Decode(const std::string& text, UINT codePage) {
    if (text.empty()) return {};
    const int length =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

std::string Encode(const std::wstring& wide, UINT codePage, DWORD flags, BOOL* usedDefault) {
    if (wide.empty()) return {};
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                            nullptr, usedDefault);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), &text[0],
                        length, nullptr, usedDefault);
    return text;
}

UINT LegacyCodePage() {
    DWORD codePage = 0;
    if (!GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(WCHAR)) ||
        codePage == CP_UTF8)
        return 1252;
    return codePage;
}
} // namespace

bool ProcessSpeaksUtf8() { return GetACP() == CP_UTF8; }

std::wstring Widen(const std::string& text) { return Decode(text, CP_ACP); }

std::string Utf8FromText(const std::string& text) {
    if (ProcessSpeaksUtf8()) return text;
    return Encode(Widen(text), CP_UTF8, 0, nullptr);
}

std::string Narrow(const std::wstring& text) { return Encode(text, CP_ACP, 0, nullptr); }

bool NarrowExactly(const std::wstring& wide, std::string& text) {
    return NarrowExactly(wide, GetACP(), text);
}

bool NarrowExactly(const std::wstring& wide, unsigned int codePage, std::string& text) {
    std::string narrow;
    if (codePage == CP_UTF8) {
        // UTF-8 carries everything but a lone surrogate.
        narrow = Encode(wide, CP_UTF8, WC_ERR_INVALID_CHARS, nullptr);
        if (narrow.empty() != wide.empty()) return false;
    } else {
        BOOL usedDefault = FALSE;
        narrow = Encode(wide, codePage, WC_NO_BEST_FIT_CHARS, &usedDefault);
        if (usedDefault || Decode(narrow, codePage) != wide) return false;
    }
    text = narrow;
    return true;
}

std::string TextFromAnsiVersion(const std::string& bytes) {
    if (!ProcessSpeaksUtf8()) return bytes;
    return TextFromAnsiVersion(bytes, LegacyCodePage());
}

std::string TextFromAnsiVersion(const std::string& bytes, unsigned int legacyCodePage) {
    if (IsValidUtf8(bytes)) return bytes;
    return Encode(Decode(bytes, legacyCodePage), CP_UTF8, 0, nullptr);
}

std::string PathFromAnsiVersion(const std::string& bytes) {
    if (!ProcessSpeaksUtf8()) return bytes;
    return PathFromAnsiVersion(bytes, LegacyCodePage());
}

std::string PathFromAnsiVersion(const std::string& bytes, unsigned int legacyCodePage) {
    const auto answers = [](const std::string& path) {
        return GetFileAttributesW(Decode(path, CP_UTF8).c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    const std::string text = TextFromAnsiVersion(bytes, legacyCodePage);
    if (text != bytes || answers(text)) return text;
    const std::string legacy = Encode(Decode(bytes, legacyCodePage), CP_UTF8, 0, nullptr);
    return legacy != bytes && answers(legacy) ? legacy : text;
}
