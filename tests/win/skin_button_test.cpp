// The skinned button as it paints: faces, transparency, tooltip.
#include "fixtures/skin_test_ids.h"
#include "framework/dialog.h"
#include "gui_driver.h"
#include "pixels.h"
#include "skin/skin_button.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// Colours kept apart from each other and from white, so a single pixel shows which face or the
// background was painted.
constexpr COLORREF kBackground = RGB(10, 120, 200);
constexpr COLORREF kNormal = RGB(200, 40, 40);
constexpr COLORREF kPressed = RGB(40, 200, 40);
constexpr COLORREF kHover = RGB(40, 40, 200);
constexpr COLORREF kOffWhite = RGB(254, 255, 255);

// A dialog with one skinned button on a coloured background.
class SkinTestDialog : public Dialog {
public:
    SkinTestDialog() : Dialog(IDD_SKIN_TEST) {}
    SkinButton button;

protected:
    void DoDataExchange() override { BindControl(IDC_TEST_BUTTON, button); }
    BOOL OnInitDialog() override {
        Dialog::OnInitDialog();
        button.LoadSkin(IDB_TEST_STRIP);
        // Set twice on purpose: the tooltip test checks that only the second text stays.
        button.SetToolTipText("First", TRUE);
        button.SetToolTipText("Second", TRUE);
        return TRUE;
    }
    // Every control colour request gets the background brush, which shows through wherever the
    // button leaves pixels transparent.
    HBRUSH OnCtlColor(HDC, HWND, UINT) override { return m_brush; }

private:
    HBRUSH m_brush = CreateSolidBrush(kBackground);
};

struct ToolTipSearch {
    HWND button;
    HWND found;
};

// A tooltip whose first tool belongs to the button.
BOOL CALLBACK MatchToolTip(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<ToolTipSearch*>(parameter);
    // Windows of other classes are skipped; returning TRUE keeps the enumeration going.
    if (ClassName(window) != TOOLTIPS_CLASSA) return TRUE;
    TTTOOLINFOA info{};
    info.cbSize = sizeof(info);
    // With index 0, TTM_ENUMTOOLSA fills info with the tooltip's first tool; a match on the
    // button's window ends the enumeration by returning FALSE.
    if (SendMessageA(window, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)) &&
        info.hwnd == search->button) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND ToolTipOf(HWND button) {
    ToolTipSearch search{button, nullptr};
    // EnumThreadWindows walks the top-level windows of the button's thread; found stays null when
    // none matches.
    EnumThreadWindows(GetWindowThreadProcessId(button, nullptr), MatchToolTip,
                      reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Some pixel of the column `x` (from y 3 to 60, inside the face) is not the
// normal face: a mark is drawn there.
bool ColumnMarked(HWND button, int x) {
    // Only the first pixel goes through PaintedPixel; the rest are read from the button's DC,
    // stopping at the first one that is not the normal face.
    bool marked = PaintedPixel(button, x, 3) != kNormal;
    HDC dc = GetDC(button);
    for (int y = 4; y <= 60 && !marked; ++y) marked = GetPixel(dc, x, y) != kNormal;
    ReleaseDC(button, dc);
    return marked;
}

} // namespace

TEST(SkinButton, PaintsOneFaceSizedFromTheStrip) {
    SkinTestDialog dialog;
    RunWithDriver(dialog, [&](GuiDriver&, HWND window) {
        HWND button = GetDlgItem(window, IDC_TEST_BUTTON);
        RECT rect;
        GetWindowRect(button, &rect);
        // Screen coordinates become the dialog's client coordinates, to compare with the template
        // position.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        // 20 by 10 dialog units, turned into pixels for the dialog's font; only left and top are
        // compared.
        RECT expected{20, 10, 0, 0};
        MapDialogRect(window, &expected);
        EXPECT_EQ(rect.left, expected.left);
        EXPECT_EQ(rect.top, expected.top);
        // 80 by 64 pixels, the size of one face of the strip, whatever the template's size is.
        EXPECT_EQ(rect.right - rect.left, 80);
        EXPECT_EQ(rect.bottom - rect.top, 64);

        EXPECT_EQ(PaintedPixel(button, 40, 40), kNormal);
        EXPECT_EQ(PaintedPixel(button, 79, 63), kNormal);
        EXPECT_EQ(PaintedPixel(button, 9, 9), kBackground) << "white lets the background show";
        EXPECT_EQ(PaintedPixel(button, 24, 9), kOffWhite) << "one step off white is painted";
        EXPECT_FALSE(ClientHasColour(button, RGB(0, 0, 0))) << "the caption was painted";

        SendMessageA(button, WM_MOUSEHOVER, 0, 0);
        EXPECT_EQ(AwaitedPixel(button, 40, 40, kHover), kHover);
        SendMessageA(button, BM_SETSTATE, TRUE, 0);
        EXPECT_EQ(AwaitedPixel(button, 40, 40, kPressed), kPressed) << "pressed wins over hover";
        SendMessageA(button, BM_SETSTATE, FALSE, 0);
        EXPECT_EQ(AwaitedPixel(button, 40, 40, kHover), kHover);
        SendMessageA(button, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(AwaitedPixel(button, 40, 40, kNormal), kNormal);

        // The keyboard's focus is marked, inside the face.
        SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
        // Clearing UISF_HIDEFOCUS lets the focus mark be drawn, which a dialog otherwise hides
        // until the keyboard is used.
        SendMessageA(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        EXPECT_TRUE(ColumnMarked(button, 3)) << "no focus mark";
        EXPECT_FALSE(ColumnMarked(button, 1)) << "the mark lies outside the face";

        // Disabled, the button keeps the normal face, shows no black caption and drops the focus
        // mark.
        EnableWindow(button, FALSE);
        EXPECT_EQ(PaintedPixel(button, 40, 40), kNormal) << "no disabled look";
        EXPECT_FALSE(ClientHasColour(button, RGB(0, 0, 0))) << "a disabled mark";
        EXPECT_FALSE(ColumnMarked(button, 3)) << "a focus mark on a disabled button";
    });
}

TEST(SkinButton, ASecondTooltipTextReplacesTheFirst) {
    SkinTestDialog dialog;
    RunWithDriver(dialog, [&](GuiDriver&, HWND window) {
        HWND toolTip = ToolTipOf(GetDlgItem(window, IDC_TEST_BUTTON));
        ASSERT_NE(toolTip, nullptr);
        // Exactly one tool: the second SetToolTipText did not add another.
        EXPECT_EQ(SendMessageA(toolTip, TTM_GETTOOLCOUNT, 0, 0), 1);
        char text[80] = {};
        TTTOOLINFOA info{};
        info.cbSize = sizeof(info);
        info.hwnd = GetDlgItem(window, IDC_TEST_BUTTON);
        // The tool is looked up by the button's window and id 1.
        info.uId = 1;
        info.lpszText = text;
        SendMessageA(toolTip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(text, "Second");
    });
}
