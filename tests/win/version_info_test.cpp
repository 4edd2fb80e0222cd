// The built program's version resource, read back through the version API, says
// what the product information says, and the About box shows the same lines.
#include "app/about_dialog.h"
#include "framework/version_info.h"
#include "gui_driver.h"
#include "resources/product_info.h"
#include "resources/resource_ids.h"
#include "scripted_shell.h"
#include "test_support.h"

#include <gtest/gtest.h>

TEST(VersionInfo, TheBuiltProgramSaysWhatItIs) {
    const struct {
        const char* name;
        const char* value;
    } strings[] = {
        {"ProductName", PRODUCT_NAME},       {"FileDescription", PRODUCT_DESCRIPTION},
        {"ProductVersion", PRODUCT_VERSION}, {"FileVersion", PRODUCT_VERSION},
        {"LegalCopyright", PRODUCT_NOTICE},  {"CompanyName", PRODUCT_COMPANY},
        {"OriginalFilename", PRODUCT_NAME ".exe"},
    };
    for (const auto& string : strings)
        EXPECT_EQ(VersionString(VARN_PROGRAM_PATH, string.name), string.value) << string.name;
}

TEST(VersionInfo, FilesWithoutTheStringGiveNothing) {
    TempFolder folder;
    EXPECT_EQ(VersionString(folder.File("plain.txt"), "ProductName"), "");
    EXPECT_EQ(VersionString(folder.Missing("gone.exe"), "ProductName"), "");
    EXPECT_EQ(VersionString(VARN_PROGRAM_PATH, "NoSuchString"), "");
}

TEST(VersionInfo, TheAboutBoxShowsTheProgramsVersionStrings) {
    ScriptedShell shell;
    AboutDialog about(shell);
    RunWithDriver(about, [&](GuiDriver&, HWND window) {
        EXPECT_EQ(WindowText(GetDlgItem(window, IDC_ABOUT_VERSION)),
                  VersionString(VARN_PROGRAM_PATH, "ProductName") + " Version " +
                      VersionString(VARN_PROGRAM_PATH, "ProductVersion"));
        EXPECT_EQ(WindowText(GetDlgItem(window, IDC_ABOUT_NOTICE)), VersionString(VARN_PROGRAM_PATH, "LegalCopyright"));
    });
}
