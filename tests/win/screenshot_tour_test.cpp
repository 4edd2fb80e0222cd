// Not a test: a tour of every window of the program that saves a picture of
// each, so the program can be looked at without Windows. scripts/screenshots.sh
// runs it (it is disabled in the test run) with VARN_SCREENSHOTS set to a folder.
#include "app/main_dialog.h"
#include "display_scale.h"
#include "framework/display_dpi.h"
#include "framework/main_window.h"
#include "gui_driver.h"
#include "pixels.h"
#include "resources/resource_ids.h"
#include "scripted_shell.h"
#include "test_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Saves the whole window, frame included, as a 24-bit BMP.
void SaveWindow(HWND window, const std::string& path) {
    // Forces the window, its frame and every child to repaint now, so the copy below takes the
    // current look and not whatever was last on screen.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rect;
    GetWindowRect(window, &rect);
    // The picture covers the whole window rectangle, frame and title bar included, which is why
    // GetWindowDC and not a client DC is the source.
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    // A positive height makes the DIB bottom-up, the row order a BMP file stores, so the bits can
    // be written out as they are.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    void* bits = nullptr;
    HDC source = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(source);
    // The DIB section hands back a pointer to its pixel bytes in bits; the BitBlt below fills them
    // from the window DC through the memory DC.
    HBITMAP bitmap = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                      &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // Each row is padded to a multiple of four bytes: a width of 101 gives 303 bytes, rounded up
    // to 304, times the height.
    const DWORD imageSize = static_cast<DWORD>(((width * 3 + 3) & ~3) * height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // Pixel data follows straight after the two headers, with no colour table, since 24-bit
    // pictures need none.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + imageSize;
    // A path that cannot be opened leaves no picture and reports nothing; the GDI objects are
    // still released below.
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&info, sizeof(info), 1, out);
        std::fwrite(bits, imageSize, 1, out);
        std::fclose(out);
    }
    // The old bitmap goes back into the memory DC before the DIB is deleted, as GDI does not
    // delete a bitmap still selected into a DC.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
}

// Adds the shell's first three answers (two folders and a file) and shows the
// second, as a user fills the window.
void AddAndShowItems(GuiDriver& driver, HWND window) {
    // Each command takes the scripted shell's next answer, so the order of these three posts
    // decides which item lands in which row.
    driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
    driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
    driver.Post(window, WM_COMMAND, ID_FILE_ADD_FILE);
    driver.Flush();
    LVITEMA selected{};
    // Selected and focused together, on row index 1, the second item, which the Show click then
    // acts on.
    selected.stateMask = selected.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageA(window, IDC_ITEM_LIST, LVM_SETITEMSTATE, 1,
                        reinterpret_cast<LPARAM>(&selected));
    driver.Click(window, IDC_SHOW);
    driver.Flush();
}

// Empty when VARN_SCREENSHOTS is unset, and each test stops at its first assertion then.
std::string ScreenshotFolder() {
    const char* folder = std::getenv("VARN_SCREENSHOTS");
    return folder ? folder : "";
}

} // namespace

// The DISABLED_ prefix keeps Google Test from running this unless disabled tests are asked for.
TEST(DISABLED_ScreenshotTour, SavesAPictureOfEveryWindow) {
    const std::string out = ScreenshotFolder();
    ASSERT_FALSE(out.empty()) << "set VARN_SCREENSHOTS to the folder for the pictures";
    // Starts from an empty catalogue key, with no items and no stored password.
    ResetCatalogueKey();
    TempFolder items;
    ScriptedShell shell;
    // The tour uses these answers up in order: three in AddAndShowItems, the missing fourth for
    // the message window, then one per name below, and last the folder searched for hidden items.
    shell.answers = {items.Folder("Holiday photos"), items.Folder("Tax papers"),
                     items.File("diary.txt"), items.Missing("Moved away")};
    // Names in other scripts: Cyrillic, Greek, Chinese, an emoji, a combining accent.
    const char* const otherNames[] = {
        "\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe",
        "\xce\xa6\xcf\x89\xcf\x84\xce\xbf\xce\xb3\xcf\x81\xce\xb1\xcf\x86\xce\xaf\xce\xb5\xcf\x82",
        "\xe7\x85\xa7\xe7\x89\x87", "\xf0\x9f\x98\x80 smile", "Cafe\xcc\x81 cre\xcc\x80me"};
    for (const char* name : otherNames) shell.answers.push_back(items.Folder(name));
    RegistryCatalogueStore store;
    MainDialog dialog(nullptr, shell, store);
    // Registered as the main window for the run and cleared again before the dialog goes out of
    // scope.
    SetMainWindow(&dialog);
    const auto tour = [&](GuiDriver& driver, HWND window) {
        AddAndShowItems(driver, window);
        SaveWindow(window, out + "\\main-window.bmp");

        // Hover and leave are sent straight to the button without moving the mouse, so this
        // picture shows its hover face and the later ones its normal face again.
        SendDlgItemMessageA(window, IDC_ADD_FOLDER, WM_MOUSEHOVER, 0, 0);
        SaveWindow(window, out + "\\main-window-hover.bmp");
        SendDlgItemMessageA(window, IDC_ADD_FOLDER, WM_MOUSELEAVE, 0, 0);

        driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER); // a folder that is not there
        // The title together with the control id picks out the message window among the windows
        // open.
        HWND message = driver.WaitForWindow("VARN Folder Dizud", IDC_MESSAGE_TEXT);
        ASSERT_NE(message, nullptr);
        SaveWindow(message, out + "\\message.bmp");
        driver.Click(message, IDC_DIALOG_OK);
        driver.WaitUntilGone(message);

        // One command per name in otherNames, each taking the next queued folder, then one Flush
        // before the picture.
        for (std::size_t add = 0; add < std::size(otherNames); ++add)
            driver.Post(window, WM_COMMAND, ID_FILE_ADD_FOLDER);
        driver.Flush();
        SaveWindow(window, out + "\\main-window-names.bmp");

        driver.Post(window, WM_COMMAND, ID_SECURITY_CHANGE_PASSWORD);
        HWND change = driver.WaitForWindow("Set new password");
        ASSERT_NE(change, nullptr);
        // Typed in only for the picture; the dialog is cancelled, so nothing is changed.
        SetDlgItemTextA(change, IDC_CURRENT_PASSWORD, "demo");
        SetDlgItemTextA(change, IDC_NEW_PASSWORD, "new secret");
        SaveWindow(change, out + "\\change-password.bmp");
        driver.Click(change, IDC_CANCEL_PASSWORD);
        driver.WaitUntilGone(change);

        driver.Post(window, WM_COMMAND, ID_HELP_ABOUT);
        HWND about = driver.WaitForWindow("About VARN Folder Dizud");
        ASSERT_NE(about, nullptr);
        SaveWindow(about, out + "\\about.bmp");
        driver.Click(about, IDOK);
        driver.WaitUntilGone(about);

        // Hidden items the list lost.
        for (const std::string& lost : {items.Folder("Old letters"), items.File("passwords.txt"),
                                        items.Folder("\xe6\x97\xa7\xe4\xbf\xa1")})
            SetFileAttributesA(lost.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        // The queue is empty by now, so this path is the next answer: the folder the search is
        // pointed at, which holds the three hidden items.
        shell.answers.push_back(items.Path());
        // This command arrives as a system command, not as WM_COMMAND like the others.
        driver.Post(window, WM_SYSCOMMAND, IDM_FIND_HIDDEN_ITEMS);
        HWND found = driver.WaitForWindow("Find hidden items", IDC_FOUND_LIST);
        ASSERT_NE(found, nullptr);
        SaveWindow(found, out + "\\find-hidden-items.bmp");
        driver.Click(found, IDCANCEL);
        driver.WaitUntilGone(found);
    };
    // The last callback receives the gate window and saves it as gate.bmp.
    RunMainWindow(dialog, tour, "demo", [&](HWND gate) { SaveWindow(gate, out + "\\gate.bmp"); });
    SetMainWindow(nullptr);
    DeleteCatalogueKey();
}

// The main window at each display scale, each in a process of its own.
TEST(DISABLED_ScreenshotTour, SavesTheMainWindowAtEveryDisplayScale) {
    // 96, 144 and 192 dots per inch are the 100, 150 and 200 percent display scales; a nonzero
    // result at any of them fails with that dpi printed.
    for (UINT dpi : {96u, 144u, 192u})
        EXPECT_EQ(
            RunTestsAtDpi(dpi, "DISABLED_ScreenshotTour.SavesTheMainWindowAtThisDisplayScale"), 0u)
            << dpi;
}

// Run by the test above in its own process at one scale.
TEST(DISABLED_ScreenshotTour, SavesTheMainWindowAtThisDisplayScale) {
    const std::string out = ScreenshotFolder();
    ASSERT_FALSE(out.empty()) << "set VARN_SCREENSHOTS to the folder for the pictures";
    ResetCatalogueKey();
    StoreTestPassword();
    TempFolder items;
    ScriptedShell shell;
    shell.answers = {items.Folder("Holiday photos"), items.Folder("Tax papers"),
                     items.File("diary.txt")};
    RegistryCatalogueStore store;
    MainDialog dialog(nullptr, shell, store);
    SetMainWindow(&dialog);
    RunMainWindow(dialog, [&](GuiDriver& driver, HWND window) {
        AddAndShowItems(driver, window);
        // The dpi of the window names the file, for example main-window-144dpi.bmp at 150 percent.
        SaveWindow(window, out + "\\main-window-" + std::to_string(WindowDpi(window)) + "dpi.bmp");
    });
    SetMainWindow(nullptr);
    DeleteCatalogueKey();
}
