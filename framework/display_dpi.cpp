/*
 * Looks up at run time the user32 calls that know each monitor's DPI, and falls back to the system
 * DPI and the older calls where they are missing. Each public function uses one cached pointer.
 * WindowDpi and SystemMetricForDpi both rely on SystemDpi as the common base.
 */
#include "framework/display_dpi.h"

#include "framework/unique_handle.h"

namespace {
// Calls of user32.dll that older systems lack, null there.
template <typename Function> Function User32Call(const char* name) {
    // user32 is already loaded in any process that makes windows, so a handle lookup is enough and
    // nothing is loaded or freed.
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}
} // namespace

UINT SystemDpi() {
    ScopedWindowDC screen(nullptr);
    const int dpi = screen.dc() ? GetDeviceCaps(screen.dc(), LOGPIXELSX) : 0;
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

UINT WindowDpi(HWND window) {
    // The static lookup runs once, on the first call; later calls reuse the pointer or null.
    static const auto getDpiForWindow = User32Call<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    // GetDpiForWindow gives 0 for a handle that is not a window, and that case also falls back to
    // the system DPI.
    const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
    return dpi ? dpi : SystemDpi();
}

int SystemMetricForDpi(int index, UINT dpi) {
    static const auto getMetricForDpi =
        User32Call<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
    if (getMetricForDpi) return getMetricForDpi(index, dpi);
    // Scales the system-DPI metric. For example, 17 at 96 DPI becomes MulDiv(17, 144, 96) = 26 at
    // 144 DPI, because 25.5 rounds up.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

void AdjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi) {
    static const auto adjustForDpi =
        User32Call<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    // Uses the unscaled AdjustWindowRectEx when the DPI-aware call is missing or fails.
    if (!adjustForDpi || !adjustForDpi(&rect, style, menu, exStyle, dpi))
        AdjustWindowRectEx(&rect, style, menu, exStyle);
}

void KeepDialogLayoutOnDpiChange(HWND dialog) {
    constexpr int kDisableAll = 1; // DDC_DISABLE_ALL
    static const auto setBehavior =
        User32Call<BOOL(WINAPI*)(HWND, int, int)>("SetDialogDpiChangeBehavior");
    // With both the mask and the values set to disable-all, the dialog manager scales nothing.
    if (setBehavior) setBehavior(dialog, kDisableAll, kDisableAll);
}
