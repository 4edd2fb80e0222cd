// The banner picture, the link labels and the About box.
#include "main_window_fixture.h"
#include "pixels.h"
#include "resources/product_info.h"
#include "resources/resource_ids.h"
#include "skin/resource_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both colours are matched exactly by ClientHasColour, so a label passes only if at least one of
// its pixels is exactly this value.
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);
constexpr COLORREF kVisitedPurple = RGB(128, 0, 128);

// An invisible, parentless popup used only as an owner for registered pictures; the caller must
// destroy it.
HWND PlainWindow() {
    return CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 700, 200, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

using MainWindowLook = MainWindowFixture;

// The bits of a cursor's AND mask and its hot spot: what tells one cursor's
// picture from another's, whichever handle shows it.
std::vector<BYTE> CursorLook(HCURSOR cursor) {
    // Returns an empty vector for a null cursor or a failed GetIconInfo, which is why the hand's
    // look is asserted non-empty before it is compared.
    ICONINFO info{};
    if (!cursor || !GetIconInfo(cursor, &info)) return {};
    BITMAP mask{};
    GetObjectA(info.hbmMask, sizeof(mask), &mask);
    // The mask bytes are its bytes per row times its rows: a mask 4 bytes wide and 32 rows high
    // gives 128 bytes, followed by the two hot-spot bytes.
    std::vector<BYTE> look(static_cast<std::size_t>(mask.bmWidthBytes * mask.bmHeight));
    GetBitmapBits(info.hbmMask, static_cast<LONG>(look.size()), look.data());
    look.push_back(static_cast<BYTE>(info.xHotspot));
    look.push_back(static_cast<BYTE>(info.yHotspot));
    // GetIconInfo hands back bitmaps that the caller owns, so both are deleted here; otherwise
    // each cursor read during polling would leak GDI objects.
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return look;
}

// Posts a press and a release at client point (2,2), just inside the label's top-left corner, then
// flushes the driver before the caller reads the label's pixels.
void ClickLabel(GuiDriver& driver, HWND label) {
    driver.Post(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    driver.Post(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    driver.Flush();
}

} // namespace

// g_pictures is global and may already hold entries, so every count is taken relative to `before`
// rather than zero.
TEST(ResourcePictures, EachWindowKeepsAndReleasesItsOwn) {
    HWND first = PlainWindow(), second = PlainWindow();
    const size_t before = g_pictures.size();
    EXPECT_EQ(LoadResourcePicture(first, 9999, 0, 0), 0);
    EXPECT_EQ(g_pictures.size(), before) << "a missing resource registered something";

    EXPECT_NE(LoadResourcePicture(first, IDR_BANNER, 0, 0), 0);
    // The same resource loaded again for the same window adds a second entry rather than reusing
    // the first.
    EXPECT_NE(LoadResourcePicture(first, IDR_BANNER, 10, 10), 0);
    EXPECT_NE(LoadResourcePicture(second, IDR_BANNER, 5, 0), 0);
    ASSERT_EQ(g_pictures.size(), before + 3);
    EXPECT_EQ(g_pictures.front().owner, second) << "the newest comes first";

    // Both of first's entries go, 3 extra entries become 1, and the one left is second's, still at
    // x = 5.
    ReleaseResourcePictures(first);
    ASSERT_EQ(g_pictures.size(), before + 1);
    EXPECT_EQ(g_pictures.front().owner, second);
    EXPECT_EQ(g_pictures.front().x, 5);
    ReleaseResourcePictures(second);
    EXPECT_EQ(g_pictures.size(), before);
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST_F(MainWindowLook, TheBannerIsDrawnAtItsPlaceAndSize) {
    // The banner decoded on its own, to compare pixels with.
    HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_BANNER), "BINARY");
    ASSERT_NE(resource, nullptr);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Sized to the 663 by 119 pixels that the decoded banner is expected to report.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 663, 119);
    HGDIOBJ old = SelectObject(memory, bitmap);
    int width = 0, height = 0;
    long himetricWidth = 0, himetricHeight = 0;
    UniquePicture picture = CreatePictureFromMemory(
        nullptr, LockResource(LoadResource(nullptr, resource)), SizeofResource(nullptr, resource),
        width, height, himetricWidth, himetricHeight);
    ASSERT_TRUE(picture);
    EXPECT_EQ(width, 663);
    EXPECT_EQ(height, 119);
    // Starting at y = height with a negative height flips the vertical direction, so the picture,
    // whose whole source is given in HIMETRIC units, lands upright in the memory bitmap.
    picture.get()->Render(memory, 0, height, width, -height, 0, 0, himetricWidth, himetricHeight,
                          nullptr);
    // The picture is released once rendered; the memory DC keeps the reference pixels until the
    // cleanup after the run.
    picture.reset();

    HWND mainWindow = nullptr;
    RunMainWindow(dialog, [&](GuiDriver&, HWND window) {
        // Kept so that, after the window has closed, the registry of pictures can be checked for
        // leftovers.
        mainWindow = window;
        int registered = 0;
        for (const ResourcePicture& node : g_pictures)
            if (node.owner == window) {
                ++registered;
                EXPECT_EQ(node.x, 30);
                EXPECT_EQ(node.y, 0);
                EXPECT_EQ(node.pixelWidth, 663);
                EXPECT_EQ(node.pixelHeight, 119);
            }
        // Exactly one registration for the main window, placed 30 pixels from the left edge at the
        // top, at full size.
        EXPECT_EQ(registered, 1);
        // The title band above the buttons, before and after being covered.
        for (int pass = 0; pass < 2; ++pass) {
            for (int x = 0; x < 663; x += 37)
                for (int y : {3, 12, 24})
                    EXPECT_EQ(PaintedPixel(window, 30 + x, y), GetPixel(memory, x, y))
                        << x << "," << y;
            HWND cover = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 300, nullptr,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
            DestroyWindow(cover);
        }
    });
    // The original bitmap goes back into the DC before the bitmap is deleted, since a bitmap still
    // selected into a DC cannot be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (const ResourcePicture& node : g_pictures)
        EXPECT_NE(node.owner, mainWindow) << "closing left the banner registered";
}

TEST_F(MainWindowLook, LinksTurnPurpleWhenClickedInTheirOwnWindowOnly) {
    RunMainWindow(dialog, [&](GuiDriver& driver, HWND window) {
        HWND mainLabel = GetDlgItem(window, IDC_MAIN_LINK);
        EXPECT_TRUE(ClientHasColour(mainLabel, kLinkBlue));
        EXPECT_FALSE(ClientHasColour(mainLabel, kVisitedPurple));

        // The About box is opened twice, so a visited colour must neither carry over to a new
        // opening nor reach the main window's label.
        for (int opening = 0; opening < 2; ++opening) {
            SCOPED_TRACE(opening);
            driver.Post(window, WM_COMMAND, ID_HELP_ABOUT);
            HWND about = driver.WaitForWindow("About VARN Folder Dizud");
            ASSERT_NE(about, nullptr);
            HWND aboutLabel = GetDlgItem(about, IDC_ABOUT_LINK);
            EXPECT_TRUE(ClientHasColour(aboutLabel, kLinkBlue)) << "each opening starts blue";
            EXPECT_FALSE(ClientHasColour(aboutLabel, kVisitedPurple));
            ClickLabel(driver, aboutLabel);
            EXPECT_TRUE(ClientTakesColour(aboutLabel, kVisitedPurple));
            EXPECT_TRUE(ClientHasColour(mainLabel, kLinkBlue)) << "the main window's link changed";
            driver.Click(about, IDOK);
            driver.WaitUntilGone(about);
        }
        // The main label is clicked only after the two About rounds, so its blue during those
        // rounds shows the two labels are independent.
        ClickLabel(driver, mainLabel);
        EXPECT_TRUE(ClientTakesColour(mainLabel, kVisitedPurple));
        EXPECT_FALSE(ClientHasColour(mainLabel, kLinkBlue));
    });
    // Two clicks in the About box and one in the main window give three opened addresses.
    EXPECT_EQ(shell.opened, std::vector<std::string>(3, PRODUCT_WEB_ADDRESS));
}

TEST_F(MainWindowLook, TheHandShowsOverTheLinkOnly) {
    const std::vector<BYTE> hand =
        CursorLook(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_HAND)));
    ASSERT_FALSE(hand.empty());
    RunMainWindow(dialog, [&](GuiDriver& driver, HWND window) {
        // Moves the pointer to the control's centre in screen coordinates, then flushes twice
        // around a 100 ms pause so the window can set the cursor before it is read.
        auto cursorOver = [&](int id) {
            RECT rect;
            GetWindowRect(GetDlgItem(window, id), &rect);
            SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            driver.Flush();
            Sleep(100);
            driver.Flush();
            CURSORINFO info{};
            info.cbSize = sizeof(info);
            GetCursorInfo(&info);
            return CursorLook(info.hCursor);
        };
        EXPECT_EQ(cursorOver(IDC_MAIN_LINK), hand);
        EXPECT_NE(cursorOver(IDC_ITEM_LIST), hand);
        // Returning to the link after the list shows the cursor switches back, not just once.
        EXPECT_EQ(cursorOver(IDC_MAIN_LINK), hand);
    });
}

TEST_F(MainWindowLook, TheAboutBoxClosesWithOkEnterAndTheCloseBox) {
    struct Closing {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool toOkButton;
    };
    // Enter is posted to the OK button itself; the OK command and the close box go to the dialog.
    const Closing closings[] = {
        {"OK", WM_COMMAND, IDOK, false},
        {"Enter", WM_KEYDOWN, VK_RETURN, true},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, false},
    };
    RunMainWindow(dialog, [&](GuiDriver& driver, HWND window) {
        for (const Closing& closing : closings) {
            SCOPED_TRACE(closing.name);
            // The box is opened here through the system-menu command, not the Help command used in
            // the link test.
            driver.Post(window, WM_SYSCOMMAND, IDM_ABOUTBOX);
            HWND about = driver.WaitForWindow("About VARN Folder Dizud");
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(WindowText(GetDlgItem(about, IDC_ABOUT_LINK)), PRODUCT_WEB_ADDRESS);
            driver.Post(closing.toOkButton ? GetDlgItem(about, IDOK) : about, closing.message,
                        closing.wParam, 0x001C0001);
            driver.WaitUntilGone(about);
            EXPECT_FALSE(IsWindow(about));
        }
    });
}
