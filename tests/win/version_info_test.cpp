// The built program's version resource, read back through the version API, says
// what the product information says, and the About box shows the same lines.
#include "app/about_dialog.h"
#include "gui_driver.h"
#include "resources/product_info.h"
#include "resources/resource_ids.h"
#include "scripted_shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The string `name` of the first language in the version resource of the built
// program, as Explorer's file properties read it; empty when there is none.
std::string ProgramVersionString(const char* name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(VARN_PROGRAM_PATH, &ignored);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoA(VARN_PROGRAM_PATH, 0, size, block.data())) return {};
    WORD* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < 2 * sizeof(WORD))
        return {};
    char query[128];
    std::snprintf(query, sizeof(query), "\\StringFileInfo\\%04x%04x\\%s", translation[0],
                  translation[1], name);
    char* text = nullptr;
    if (!VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&text), &length) ||
        length == 0)
        return {};
    return std::string(text, strnlen(text, length));
}

} // namespace

TEST(VersionInfo, TheBuiltProgramSaysWhatItIs) {
    const struct {
        const char* name;
        const char* value;
    } strings[] = {
        {"ProductName", PRODUCT_NAME},
        {"FileDescription", PRODUCT_DESCRIPTION},
        {"ProductVersion", PRODUCT_VERSION},
        {"FileVersion", PRODUCT_VERSION},
        {"LegalCopyright", PRODUCT_NOTICE},
        {"CompanyName", PRODUCT_COMPANY},
        {"OriginalFilename", PRODUCT_NAME ".exe"},
    };
    for (const auto& string : strings)
        EXPECT_EQ(ProgramVersionString(string.name), string.value) << string.name;
}

TEST(VersionInfo, TheAboutBoxShowsTheProgramsVersionStrings) {
    ScriptedShell shell;
    AboutDialog about(shell);
    RunWithDriver(about, [&](GuiDriver&, HWND window) {
        EXPECT_EQ(WindowText(GetDlgItem(window, IDC_ABOUT_VERSION)),
                  ProgramVersionString("ProductName") + " Version " +
                      ProgramVersionString("ProductVersion"));
        EXPECT_EQ(WindowText(GetDlgItem(window, IDC_ABOUT_NOTICE)),
                  ProgramVersionString("LegalCopyright"));
    });
}
