/*
 * Tests the helpers that split a command line into arguments and then find plain arguments,
 * switches and the program's folder.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

TEST(FirstPlainArgument, SkipsSwitchesAndTakesTheFirstPlainArgument) {
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    // An argument that starts with / or - is a switch; an empty argument is skipped as well; with
    // no plain argument the result is empty.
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
    // A switch carries exactly one mark followed by exactly the name, compared without regard to
    // case; a doubled mark, a bare mark, or a name that is longer or shorter does not count.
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
    // A program at the root keeps just the drive; a path with no backslash, or an empty one, gives
    // an empty folder.
    EXPECT_EQ(FolderOfProgram("C:\\VARN Folder Dizud.exe"), "C:");
    EXPECT_EQ(FolderOfProgram("VARN Folder Dizud.exe"), "");
    EXPECT_EQ(FolderOfProgram(""), "");
}

TEST(SwitchPosition, FindsTheFirstSwitchOfThatName) {
    struct Case {
        std::vector<std::string> arguments;
        std::size_t expected;
    };
    // The result is the index of the first matching switch, or the argument count when none
    // matches, e.g. 3 for three arguments and 0 for none.
    const Case cases[] = {
        {{}, 0},
        {{"/add", "C:\\a"}, 0},
        {{"runasadmin", "-ADD", "C:\\a", "/add"}, 1},
        {{"C:\\add", "add", "/adder"}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(SwitchPosition(c.arguments, "add"), c.expected);
}

TEST(SplitCommandLine, QuotesOnlyGroupAndBackslashesStayAsWritten) {
    struct Case {
        std::wstring line;
        std::vector<std::wstring> expected;
    };
    // Quotes only group and are dropped, so a backslash before a quote stays a backslash and the
    // quote still closes; "" makes an empty argument, quotes inside a word join its parts, and a
    // quote that never closes runs to the end of the line.
    const Case cases[] = {
        {L"", {}},
        {L"  \t ", {}},
        {L"\"C:\\Program Files\\V\\V.exe\" /add \"C:\\\" \"D:\\My Data\\\"",
         {L"C:\\Program Files\\V\\V.exe", L"/add", L"C:\\", L"D:\\My Data\\"}},
        {L"v.exe  /add\tC:\\a\\b   \\\\server\\share\\x",
         {L"v.exe", L"/add", L"C:\\a\\b", L"\\\\server\\share\\x"}},
        {L"v.exe \"\" C:\\a\"b c\"d", {L"v.exe", L"", L"C:\\ab cd"}},
        {L"v.exe \"C:\\never closed", {L"v.exe", L"C:\\never closed"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.expected);
}
