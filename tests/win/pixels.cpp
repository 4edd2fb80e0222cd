/*
 * Reads back what a window actually painted, for tests that compare colours. Each read first
 * forces a synchronous repaint of the window and its children, then samples through the window's
 * DC with GetPixel. The Awaited and Takes variants repeat that read every 20 ms for up to about
 * two seconds and return the last result.
 */
#include "pixels.h"

void Repaint(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

COLORREF PaintedPixel(HWND window, int x, int y) {
    Repaint(window);
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

COLORREF AwaitedPixel(HWND window, int x, int y, COLORREF awaited) {
    COLORREF colour = PaintedPixel(window, x, y);
    // At most 100 retries of 20 ms; the last colour read is returned even if it never matched.
    for (int waited = 0; colour != awaited && waited < 2000; waited += 20) {
        Sleep(20);
        colour = PaintedPixel(window, x, y);
    }
    return colour;
}

bool ClientHasColour(HWND window, COLORREF colour) {
    Repaint(window);
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    bool found = false;
    // Scans row by row and stops at the first match; an empty client area gives false.
    for (int y = 0; y < client.bottom && !found; ++y)
        for (int x = 0; x < client.right && !found; ++x) found = GetPixel(dc, x, y) == colour;
    ReleaseDC(window, dc);
    return found;
}

bool ClientTakesColour(HWND window, COLORREF colour) {
    bool found = ClientHasColour(window, colour);
    for (int waited = 0; !found && waited < 2000; waited += 20) {
        Sleep(20);
        found = ClientHasColour(window, colour);
    }
    return found;
}
