// The display's resolution as a per-monitor aware window sees it. The calls
// that know about monitors (Windows 10 1607 and later) are looked up at run
// time; where they are missing, every window has the system's DPI.
#pragma once

#include <windows.h>

constexpr UINT kDefaultDpi = 96;

// The system's DPI (the screen's LOGPIXELSX), 96 when even that is unknown.
UINT SystemDpi();
// The DPI of the monitor `window` is on.
UINT WindowDpi(HWND window);
// GetSystemMetrics(`index`) for a window at `dpi`.
int SystemMetricForDpi(int index, UINT dpi);
// The window rectangle around client rectangle `rect` at `dpi`, as
// AdjustWindowRectEx gives it.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi);
// The dialog manager leaves the dialog's fonts, size and controls alone when
// its DPI changes: the dialog lays itself out.
void KeepDialogLayoutOnDpiChange(HWND dialog);
