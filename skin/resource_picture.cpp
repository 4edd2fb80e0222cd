/*
 * Loads pictures from BINARY resources as OLE pictures and keeps each, with its position and owner
 * window, in one list that drawing and release search by owner. LoadResourcePicture copies the
 * resource into a global-memory stream, lets OleLoadPicture decode it, converts its HIMETRIC size
 * to pixels at the window's DPI, and draws the owner's pictures at once. Entries stay in the list
 * until ReleaseResourcePictures removes that owner's.
 */
#include "skin/resource_picture.h"

#include <cstring>

// Shared by loading, drawing and release; entries of different windows sit side by side and are
// told apart by `owner`.
std::list<ResourcePicture> g_pictures;

namespace {
constexpr int kHimetricPerInch = 2540;

struct GlobalTraits {
    using Handle = HGLOBAL;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { GlobalFree(h); }
};

// A stream over a copy of the bytes; the stream owns the copy.
IStream* StreamOver(const void* bytes, DWORD size) {
    // A moveable block, as CreateStreamOnHGlobal takes.
    UniqueHandle<GlobalTraits> block(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!block) return nullptr;
    void* target = GlobalLock(block.get());
    if (!target) return nullptr;
    std::memcpy(target, bytes, size);
    GlobalUnlock(block.get());
    IStream* stream = nullptr;
    // With TRUE the stream frees the block on its last release, so the block's ownership passes to
    // the stream.
    if (FAILED(CreateStreamOnHGlobal(block.get(), TRUE, &stream))) return nullptr;
    // Released only after the stream exists, so that the block is not freed twice.
    block.release();
    return stream;
}
} // namespace

UniquePicture CreatePictureFromMemory(HWND window, const void* bytes, DWORD size, int& pixelWidth,
                                      int& pixelHeight, long& himetricWidth, long& himetricHeight) {
    UniqueHandle<ComTraits<IStream>> stream(StreamOver(bytes, size));
    if (!stream) return {};
    IPicture* loaded = nullptr;
    if (FAILED(OleLoadPicture(stream.get(), 0, FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&loaded))))
        return {};
    UniquePicture picture(loaded);
    if (!picture) return {};
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture.get()->get_Width(&width);
    picture.get()->get_Height(&height);
    himetricWidth = width;
    himetricHeight = height;
    ScopedWindowDC dc(window);
    // HIMETRIC is hundredths of a millimetre: 2540 units wide at 96 DPI gives 96 pixels.
    pixelWidth = MulDiv(width, GetDeviceCaps(dc.dc(), LOGPIXELSX), kHimetricPerInch);
    pixelHeight = MulDiv(height, GetDeviceCaps(dc.dc(), LOGPIXELSY), kHimetricPerInch);
    return picture;
}

int LoadResourcePicture(HWND owner, UINT id, int x, int y) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "BINARY");
    if (!resource) return 0;
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return 0;
    ResourcePicture node;
    node.picture =
        CreatePictureFromMemory(owner, bytes, SizeofResource(module, resource), node.pixelWidth,
                                node.pixelHeight, node.himetricWidth, node.himetricHeight);
    if (!node.picture) return 0;
    node.x = x;
    node.y = y;
    node.owner = owner;
    // Newest first: drawing walks from the front, so the oldest picture is drawn last, over the
    // others.
    g_pictures.push_front(std::move(node));
    // Redraws all of the owner's pictures at once on a window DC, not only the new one.
    DrawResourcePictures(owner, ScopedWindowDC(owner).dc());
    return 1;
}

void DrawResourcePictures(HWND owner, HDC dc) {
    for (const ResourcePicture& node : g_pictures) {
        if (node.owner != owner) continue;
        // The source is bottom-up in HIMETRIC: a negative height draws it upright.
        node.picture.get()->Render(dc, node.x, node.y + node.pixelHeight, node.pixelWidth,
                                   -node.pixelHeight, 0, 0, node.himetricWidth, node.himetricHeight,
                                   nullptr);
    }
}

// Drops every entry of `owner`, with its picture; the window's handle is not touched.
void ReleaseResourcePictures(HWND owner) {
    g_pictures.remove_if([owner](const ResourcePicture& node) { return node.owner == owner; });
}
