// The system's message font (Segoe UI on Windows, Tahoma under Wine). Through the
// system's font links it draws every script, where the dialogs' "MS Sans Serif"
// draws Latin letters only: controls that show item names use it.
#pragma once

#include "framework/unique_handle.h"

#include <windows.h>

// Made once at the system's DPI and kept for the life of the process.
HFONT MessageFont();
// Gives `control` the message font.
void UseMessageFont(HWND control);
// The message font for a window at `dpi`; the caller keeps it while it is used.
UniqueFont CreateMessageFont(UINT dpi);
