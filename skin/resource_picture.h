// Pictures decoded from the program's "BINARY" resources (complete image files,
// such as a JPEG) and registered for a window and a position in it, so that the
// window's paint handler draws them all.
#pragma once

#include "framework/unique_handle.h"

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <list>

using UniquePicture = UniqueHandle<ComTraits<IPicture>>;

struct ResourcePicture {
    UniquePicture picture;
    int pixelWidth = 0; // at the owner window's screen resolution
    int pixelHeight = 0;
    int x = 0; // client position in the owner window
    int y = 0;
    HWND owner = nullptr;
    long himetricWidth = 0; // the picture's own size, in 0.01 mm
    long himetricHeight = 0;
};

// Every registered picture of the process, the most recently loaded first.
extern std::list<ResourcePicture> g_pictures;

// Decodes resource `id` of type "BINARY", registers it for `owner` at (x, y) and
// draws it at once. 0 when the resource does not exist or does not decode (then
// nothing is registered).
int LoadResourcePicture(HWND owner, UINT id, int x, int y);
// Draws every picture registered for `owner`, newest first, so the earliest
// loaded ends up on top where pictures overlap.
void DrawResourcePictures(HWND owner, HDC dc);
// Releases and forgets every picture registered for `owner`.
void ReleaseResourcePictures(HWND owner);
// A picture decoded from image bytes, with its pixel size at the window's
// resolution and its own size; null when the bytes do not decode.
UniquePicture CreatePictureFromMemory(HWND window, const void* bytes, DWORD size, int& pixelWidth,
                                      int& pixelHeight, long& himetricWidth, long& himetricHeight);
