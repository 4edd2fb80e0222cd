// The main window at other display scales: started at 144 and 192 DPI (each in
// a process of its own), and moved to a display of another scale.
#include "display_scale.h"
#include "framework/display_dpi.h"
#include "main_window_fixture.h"
#include "pixels.h"
#include "resources/resource_ids.h"
#include "skin/art_scale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kBannerSpanAt96[] = "VARN_BANNER_SPAN_AT_96";

// The banner as painted, in client coordinates, and its white middle where the
// buttons sit (between the top strip and the foot).
struct PaintedBanner {
    RECT banner{};
    RECT band{};
};

// A length of the art at 100%, at `scale`, as draw.sh renders it (rounded up).
int RenderedLength(int length, int scale) { return (length * scale + 99) / 100; }

bool NearWhite(COLORREF colour) {
    return GetRValue(colour) >= 245 && GetGValue(colour) >= 245 && GetBValue(colour) >= 245;
}

// Found from the pixels: the top strip reaches from the banner's left edge to
// its right one; down its left edge come the strip, the white middle, the foot.
PaintedBanner FindBanner(HWND window) {
    Repaint(window);
    RECT client;
    GetClientRect(window, &client);
    ScopedWindowDC dc(window);
    PaintedBanner found;
    const int stripY = 4;
    int x = 0;
    while (x < client.right && NearWhite(GetPixel(dc.dc(), x, stripY))) ++x;
    found.banner.left = x;
    while (x < client.right && !NearWhite(GetPixel(dc.dc(), x, stripY))) ++x;
    found.banner.right = x;
    const int edgeX = found.banner.left + 2;
    int y = stripY;
    while (y < client.bottom && !NearWhite(GetPixel(dc.dc(), edgeX, y))) ++y;
    found.band = RECT{found.banner.left, y, found.banner.right, 0};
    while (y < client.bottom && NearWhite(GetPixel(dc.dc(), edgeX, y))) ++y;
    found.band.bottom = y;
    return found;
}

RECT ClientRectOf(HWND window, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Every skinned button inside the banner's white middle, the pictures drawn for
// the scale, no two visible controls overlapping, none cut by the window's edge,
// and the banner as wide as at 96 DPI, scaled.
void ExpectLaidOutFor(HWND window, int scale, int bannerSpanAt96) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const PaintedBanner painted = FindBanner(window);
    EXPECT_EQ(painted.banner.right - painted.banner.left, RenderedLength(bannerSpanAt96, scale));
    for (int id : {IDC_ADD_FOLDER, IDC_ADD_FILE, IDC_SHOW, IDC_SHOW_OFF, IDC_HIDE, IDC_HIDE_OFF,
                   IDC_REMOVE, IDC_REMOVE_OFF, IDC_BACKUP, IDC_BACKUP_OFF}) {
        const RECT button = ClientRectOf(window, GetDlgItem(window, id));
        EXPECT_EQ(button.bottom - button.top, RenderedLength(64, scale)) << id;
        EXPECT_TRUE(Inside(button, painted.band))
            << id << " at " << button.left << "," << button.top << "-" << button.right << ","
            << button.bottom << ", the band " << painted.band.left << "," << painted.band.top << "-"
            << painted.band.right << "," << painted.band.bottom;
    }
    const struct {
        int id;
        SIZE at100;
    } pictures[] = {
        {IDC_FOOTER_BAND, {646, 45}}, {IDC_FOOTER_BADGE, {50, 49}}, {IDC_LINK_GLOBE, {30, 32}}};
    for (const auto& picture : pictures) {
        const RECT rect = ClientRectOf(window, GetDlgItem(window, picture.id));
        EXPECT_EQ(rect.right - rect.left, RenderedLength(picture.at100.cx, scale)) << picture.id;
        EXPECT_EQ(rect.bottom - rect.top, RenderedLength(picture.at100.cy, scale)) << picture.id;
    }
    RECT client;
    GetClientRect(window, &client);
    std::vector<std::pair<int, RECT>> visible;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            visible.push_back({GetDlgCtrlID(child), ClientRectOf(window, child)});
    ASSERT_GE(visible.size(), 10u);
    for (std::size_t i = 0; i < visible.size(); ++i) {
        EXPECT_TRUE(Inside(visible[i].second, client)) << visible[i].first << " is cut";
        for (std::size_t j = i + 1; j < visible.size(); ++j) {
            RECT overlap;
            EXPECT_FALSE(IntersectRect(&overlap, &visible[i].second, &visible[j].second))
                << visible[i].first << " and " << visible[j].first << " overlap";
        }
    }
}

int BannerSpanAt96(HWND window) {
    const RECT banner = FindBanner(window).banner;
    return banner.right - banner.left;
}

using DisplayScale = MainWindowFixture;
using DISABLED_AtThisDisplayScale = MainWindowFixture;

} // namespace

TEST_F(DisplayScale, TheMainWindowStartedAt144And192DpiFitsItsArt) {
    ASSERT_EQ(SystemDpi(), kDefaultDpi);
    int span = 0;
    Run([&](GuiDriver&, HWND window) {
        span = BannerSpanAt96(window);
        ExpectLaidOutFor(window, 100, span);
    });
    ASSERT_GT(span, 0);
    SetEnvironmentVariableA(kBannerSpanAt96, std::to_string(span).c_str());
    for (UINT dpi : {144u, 192u})
        EXPECT_EQ(RunTestsAtDpi(dpi, "DISABLED_AtThisDisplayScale.*"), 0u) << dpi;
    SetEnvironmentVariableA(kBannerSpanAt96, nullptr);
}

// Run by the test above, in a process that started at another DPI.
TEST_F(DISABLED_AtThisDisplayScale, TheMainWindowFitsItsArt) {
    const char* span = std::getenv(kBannerSpanAt96);
    ASSERT_NE(span, nullptr);
    ASSERT_NE(SystemDpi(), kDefaultDpi) << "LogPixels did not reach this process";
    Run([&](GuiDriver&, HWND window) {
        EXPECT_EQ(WindowDpi(window), SystemDpi());
        ExpectLaidOutFor(window, NearestArtScale(static_cast<int>(SystemDpi())), std::atoi(span));
    });
}

// Windows sends WM_DPICHANGED when the window reaches a monitor of another
// scale; the window takes the place suggested and lays itself out for it.
TEST_F(DisplayScale, TheMainWindowMovedToAnotherScaleLaysItselfOutAgain) {
    Run([&](GuiDriver& driver, HWND window) {
        const int span = BannerSpanAt96(window);
        for (UINT dpi : {144u, 192u, 120u, 96u}) {
            RECT suggested{40, 30, 60, 50};
            SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
            driver.Flush();
            RECT placed;
            GetWindowRect(window, &placed);
            EXPECT_EQ(placed.left, suggested.left);
            EXPECT_EQ(placed.top, suggested.top);
            ExpectLaidOutFor(window, NearestArtScale(static_cast<int>(dpi)), span);
        }
    });
}
