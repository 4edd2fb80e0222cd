#include "app/command_line.h"

#include <gtest/gtest.h>

TEST(FirstPlainArgument, SkipsSwitchesAndTakesTheFirstPlainArgument) {
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"runasadmin"}, "runasadmin"},
        {{"/q", "-x", "runasadmin", "other"}, "runasadmin"},
        {{"/switch", "-another"}, ""},
        {{"", "plain"}, "plain"},
        {{"C:\\some folder\\file.txt"}, "C:\\some folder\\file.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstPlainArgument(c.arguments), c.expected);
}

TEST(HasSwitch, TakesEitherMarkInAnyCaseAndNothingLonger) {
    struct Case {
        std::vector<std::string> arguments;
        bool expected;
    };
    const Case cases[] = {
        {{}, false},
        {{"/uninstall"}, true},
        {{"runasadmin", "-UnInstall"}, true},
        {{"uninstall"}, false},
        {{"/uninstaller"}, false},
        {{"/uninstal"}, false},
        {{"//uninstall"}, false},
        {{"/"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(HasSwitch(c.arguments, "uninstall"), c.expected);
}

TEST(FolderOfProgram, KeepsEverythingBeforeTheLastBackslash) {
    EXPECT_EQ(FolderOfProgram("C:\\Program Files\\VARN\\VARN Folder Dizud.exe"),
              "C:\\Program Files\\VARN");
    EXPECT_EQ(FolderOfProgram("C:\\VARN Folder Dizud.exe"), "C:");
    EXPECT_EQ(FolderOfProgram("VARN Folder Dizud.exe"), "");
    EXPECT_EQ(FolderOfProgram(""), "");
}
