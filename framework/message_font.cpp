/*
 * Provides the system's message font, either as one shared handle at the system DPI or as a new
 * font scaled to a given DPI.
 */
#include "framework/message_font.h"

#include "framework/display_dpi.h"

HFONT MessageFont() {
    // The handle is released from its owner and never deleted, so it stays valid for the whole
    // process.
    static const HFONT font = CreateMessageFont(SystemDpi()).release();
    return font;
}

void UseMessageFont(HWND control) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), TRUE);
}

// The system gives the font at its own DPI.
UniqueFont CreateMessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        LOGFONTW fallback{};
        // When the metrics cannot be read, the stock GUI font's description stands in.
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(fallback), &fallback);
        metrics.lfMessageFont = fallback;
    }
    LOGFONTW& font = metrics.lfMessageFont;
    // The height is scaled from the system DPI to `dpi`. For example, -12 at 96 DPI becomes -18 at
    // 144 DPI.
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    return UniqueFont(CreateFontIndirectW(&font));
}
