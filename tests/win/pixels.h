// Reading back what a window painted.
#pragma once

#include <windows.h>

// Repaints `window` and its children now (from any thread).
void Repaint(HWND window);
// Repaints `window` now (from any thread) and returns its client pixel at (x, y).
COLORREF PaintedPixel(HWND window, int x, int y);
// The same, read again until it is `awaited` or two seconds passed: a window of
// another thread may finish a repaint after RedrawWindow returns under Wine.
COLORREF AwaitedPixel(HWND window, int x, int y, COLORREF awaited);
// True when some pixel of the window's client area has exactly `colour`.
bool ClientHasColour(HWND window, COLORREF colour);
// The same, read again until the colour shows or two seconds passed: for a
// change that the window repaints in its own time.
bool ClientTakesColour(HWND window, COLORREF colour);
