// The program's icon and link cursor hold an image drawn for each display
// scale, so that Windows never stretches a smaller one.
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

const BYTE* ResourceBytes(int id, LPCSTR type) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    return static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
}

// The width and height of the image that Windows picks from group `id` for
// `size` pixels.
SIZE PickedImageSize(int id, bool icon, int size) {
    const BYTE* group = ResourceBytes(id, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    if (!group) return {};
    const int imageId =
        LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group), icon, size, size, LR_DEFAULTCOLOR);
    const BYTE* image = ResourceBytes(imageId, icon ? RT_ICON : RT_CURSOR);
    if (!image) return {};
    // A cursor's image starts with its hot spot; both hold a DIB of twice the
    // height (the colours, then the mask).
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image + (icon ? 0 : 4));
    return SIZE{header->biWidth, header->biHeight / 2};
}

} // namespace

TEST(IconSizes, TheIconAndTheLinkCursorHoldEverySizeAScaleAsksFor) {
    const struct {
        int id;
        bool icon;
        std::vector<int> sizes;
    } groups[] = {
        {IDI_APP, true, {16, 20, 24, 32, 40, 48, 64}}, // small and big icons at 100% to 200%
        {IDC_LINK_HAND, false, {32, 40, 48, 64}},
    };
    for (const auto& group : groups)
        for (int size : group.sizes) {
            const SIZE picked = PickedImageSize(group.id, group.icon, size);
            EXPECT_EQ(picked.cx, size) << group.id;
            EXPECT_EQ(picked.cy, size) << group.id;
        }
}
