#include "framework/application_name.h"

#include <gtest/gtest.h>

TEST(ApplicationNameFromPath, IsTheFileNameWithoutFolderAndExtension) {
    EXPECT_EQ(ApplicationNameFromPath("C:\\Tools\\VARN Folder Dizud.exe"), "VARN Folder Dizud");
    EXPECT_EQ(ApplicationNameFromPath("Z:/build/win_tests.exe"), "win_tests");
    EXPECT_EQ(ApplicationNameFromPath("C:program.exe"), "program");
    // Only the last extension goes, and dots in folders do not count.
    EXPECT_EQ(ApplicationNameFromPath("C:\\v1.2\\tool.setup.exe"), "tool.setup");
    EXPECT_EQ(ApplicationNameFromPath("C:\\v1.2\\tool"), "tool");
}
