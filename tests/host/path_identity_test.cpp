/*
 * Tests CanonicalPath, ParentPath and IsGuardedPlace. CanonicalPath accepts only absolute drive or
 * UNC paths and rewrites each spelling into one form. That form has an upper-case drive letter and
 * single backslashes, and no trailing separator except at a drive root. It also drops the "\\?\"
 * and "\\.\" prefixes. A refused path leaves the output string as it was. The guarded-place cases
 * use upper-case canonical keys.
 */
#include "catalogue/path_identity.h"

#include <gtest/gtest.h>

TEST(PathIdentity, EverySpellingOfAFullPathHasOneCanonicalForm) {
    struct Case {
        std::string path, canonical;
    };
    // "." and ".." are resolved, and ".." never climbs above the drive or share root, so
    // "C:\..\..\Data" gives "C:\Data". Trailing dots and blanks are dropped from each component,
    // so "C:\Data. ." gives "C:\Data" and a "..." component vanishes. "\\?\UNC\server\share"
    // becomes "\\server\share".
    const Case cases[] = {
        {"C:\\Data", "C:\\Data"},
        {"c:\\Data", "C:\\Data"},
        {"C:\\Data\\", "C:\\Data"},
        {"C:/Data/", "C:\\Data"},
        {"C:\\Data\\\\", "C:\\Data"},
        {"C:\\\\Data", "C:\\Data"},
        {"\\\\server\\share\\\\Data", "\\\\server\\share\\Data"},
        {"C:\\Data\\...", "C:\\Data"},
        {"C:\\.\\Data", "C:\\Data"},
        {"C:\\x\\..\\Data", "C:\\Data"},
        {"C:\\..\\..\\Data", "C:\\Data"},
        {"C:\\Data.", "C:\\Data"},
        {"C:\\Data. .", "C:\\Data"},
        {"C:\\Data \\sub", "C:\\Data\\sub"},
        {"\\\\?\\C:\\Data", "C:\\Data"},
        {"\\\\.\\C:\\Data", "C:\\Data"},
        {"\\\\?\\UNC\\server\\share\\Data", "\\\\server\\share\\Data"},
        {"\\\\server\\share\\Data\\", "\\\\server\\share\\Data"},
        {"//server/share/Data", "\\\\server\\share\\Data"},
        {"\\\\server\\share\\..\\Data", "\\\\server\\share\\Data"},
        {"C:\\", "C:\\"},
        {"c:/", "C:\\"},
        {"C:\\..", "C:\\"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"C:\\a b\\c.d\\e", "C:\\a b\\c.d\\e"},
        {"C:\\Gr\xf6\xdf"
         "e\\\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe",
         "C:\\Gr\xf6\xdf"
         "e\\\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe"},
    };
    for (const Case& c : cases) {
        std::string canonical = "untouched";
        EXPECT_TRUE(CanonicalPath(c.path, canonical)) << c.path;
        EXPECT_EQ(canonical, c.canonical) << c.path;
        // Running the canonical form through again must give it back unchanged.
        std::string again;
        ASSERT_TRUE(CanonicalPath(canonical, again));
        EXPECT_EQ(again, canonical) << "canonical forms are their own canonical form";
    }
}

TEST(PathIdentity, PathsThatDependOnTheCurrentFolderOrAreNotFilesAreRefused) {
    // These paths are relative, rooted without a drive, drive-relative ("Z:foo") or incomplete UNC
    // paths. Others are device names, a non-letter drive, or a path with an embedded zero byte,
    // built with an explicit length of 6 so the zero stays in.
    const std::string refused[] = {
        "",
        ".",
        "..",
        "foo",
        "foo\\bar",
        "\\",
        "\\foo",
        "Z:",
        "Z:foo",
        "Z:.",
        "1:\\x",
        "\\\\",
        "\\\\server",
        "\\\\server\\",
        "\\\\?\\",
        "\\\\?\\foo",
        "\\\\.\\pipe\\x",
        "\\\\.\\PhysicalDrive0",
        "\\\\?\\UNC\\server",
        std::string("C:\\a\0b", 6),
    };
    for (const std::string& path : refused) {
        std::string canonical = "untouched";
        EXPECT_FALSE(CanonicalPath(path, canonical)) << path;
        EXPECT_EQ(canonical, "untouched");
    }
}

TEST(PathIdentity, ParentsClimbToTheRoot) {
    // The parent of a drive root or of a bare share is empty, which ends a loop that climbs
    // parents.
    EXPECT_EQ(ParentPath("C:\\a\\b"), "C:\\a");
    EXPECT_EQ(ParentPath("C:\\a"), "C:\\");
    EXPECT_EQ(ParentPath("C:\\"), "");
    EXPECT_EQ(ParentPath("\\\\s\\share\\a"), "\\\\s\\share");
    EXPECT_EQ(ParentPath("\\\\s\\share"), "");
}

// Refused: any drive or share root, each guarded folder and every folder above it, such as
// "C:\USERS" above "C:\USERS\ME", and each enclosing entry with everything below it. Folders below
// a guarded one are allowed. Prefixes count only at a separator, so "C:\USERS\MEGAN" and
// "C:\WINDOWSOLD" are not guarded.
TEST(PathIdentity, GuardedPlacesTheirFoldersAndWhatTheyEncloseAreRefused) {
    const std::vector<std::string> guarded = {"C:\\USERS\\ME", "C:\\PROGRAM FILES"};
    const std::vector<std::string> enclosing = {"C:\\WINDOWS"};
    struct Case {
        const char* key;
        bool isGuarded;
    };
    const Case cases[] = {
        {"C:\\", true},
        {"D:\\", true},
        {"\\\\SERVER\\SHARE", true},
        {"C:\\USERS", true},
        {"C:\\USERS\\ME", true},
        {"C:\\PROGRAM FILES", true},
        {"C:\\WINDOWS", true},
        {"C:\\WINDOWS\\SYSTEM32", true},
        {"C:\\USERS\\ME\\PHOTOS", false},
        {"C:\\USERS\\MEGAN", false},
        {"C:\\USERS\\M", false},
        {"C:\\PROGRAM FILES\\GAME", false},
        {"C:\\WINDOWSOLD", false},
        {"\\\\SERVER\\SHARE\\DATA", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsGuardedPlace(c.key, guarded, enclosing), c.isGuarded) << c.key;
}
