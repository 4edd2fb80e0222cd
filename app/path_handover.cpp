/*
 * The receiving window is marked with a window property and let WM_COPYDATA in. A sender joins its
 * names into a zero-separated UTF-16 list, polls the top-level windows for one with that property,
 * and sends the list under a tag. The receiver takes only tagged data that splits into a whole
 * list.
 */
#include "app/path_handover.h"

#include "app/name_list.h"

namespace {
constexpr char kTakerProperty[] = "VARN Folder Dizud.TakesPaths";
constexpr ULONG_PTR kHandoverTag = 0x56414444; // "VADD"
// How long a start waits for the other copy's window, which may be starting too.
constexpr DWORD kFindWindowMs = 5000;
constexpr DWORD kPollMs = 50;
// How long the window may take to answer; it only keeps the paths.
constexpr UINT kAnswerMs = 10000;

// Returning FALSE stops EnumWindows at the first window with the property, and its handle is
// written through `found`.
BOOL CALLBACK FindTaker(HWND window, LPARAM found) {
    if (!GetPropA(window, kTakerProperty)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND WaitForTaker() {
    const DWORD start = GetTickCount();
    for (;;) {
        HWND taker = nullptr;
        EnumWindows(FindTaker, reinterpret_cast<LPARAM>(&taker));
        // The unsigned subtraction keeps the elapsed time right even when the tick count wraps.
        if (taker || GetTickCount() - start >= kFindWindowMs) return taker;
        Sleep(kPollMs);
    }
}
} // namespace

void TakeHandovers(HWND window) {
    ChangeWindowMessageFilterEx(window, WM_COPYDATA, MSGFLT_ALLOW, nullptr);
    SetPropA(window, kTakerProperty, reinterpret_cast<HANDLE>(1));
}

bool HandOver(const std::vector<std::wstring>& names) {
    std::vector<std::u16string> units;
    for (const std::wstring& name : names) units.emplace_back(name.begin(), name.end());
    const std::u16string list = JoinNames(units);
    // This is checked before any waiting, so an oversized list fails at once.
    if (list.size() > kMaxNameListUnits) return false;
    HWND taker = WaitForTaker();
    if (!taker) return false;
    COPYDATASTRUCT data{};
    data.dwData = kHandoverTag;
    // The size is in bytes, not units: the names "a" and "bc" join to 6 units, which is 12 bytes.
    data.cbData = static_cast<DWORD>(list.size() * sizeof(char16_t));
    data.lpData = const_cast<char16_t*>(list.data());
    // Only an explicit TRUE from the window counts; a timeout or a hung window gives false.
    DWORD_PTR taken = FALSE;
    return SendMessageTimeoutA(taker, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                               SMTO_ABORTIFHUNG, kAnswerMs, &taken) &&
           taken == TRUE;
}

bool ReadHandover(const COPYDATASTRUCT& data, std::vector<std::wstring>& names) {
    // Cleared first, so every false return leaves `names` empty.
    names.clear();
    std::vector<std::u16string> units;
    if (data.dwData != kHandoverTag || !SplitNames(data.lpData, data.cbData, units)) return false;
    for (const std::u16string& name : units) names.emplace_back(name.begin(), name.end());
    return true;
}
