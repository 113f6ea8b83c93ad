// Path parts: the file name that callers ask for, and the other parts of each kind of path.
#include "engine/drives/basGetPath.h"

#include <gtest/gtest.h>

// Part 1 is the file name; a bare name counts only when it has a dot, so "setup" gives "" while
// "setup.exe" gives itself, and a drive-relative "C:setup.exe" gives "".
TEST(GetPathPart, FileName)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        { "C:\\dir\\file.exe", "file.exe" },
        { "C:\\dir\\file", "file" },
        { "C:\\dir.d\\file", "file" },
        { "C:\\dir\\", "" },
        { "C:\\", "" },
        { "C:", "" },
        { "setup.exe", "setup.exe" },
        { "setup", "" },
        { "C:setup.exe", "" },
        { "\\file.txt", "file.txt" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(basGetPath::GetPathPart(c.path, 1), c.name) << c.path;
}

// Per these cases: 2 is the name before its last dot, 3 the extension, 4 the folder without its
// trailing backslash except at a root, 5 the drive, 6 and 7 the last folder and the one above it,
// 8 the last two components, 9 the folder two levels up, 10 the whole path only when it has a dot,
// and 0 or 11 give "".
TEST(GetPathPart, OtherParts)
{
    const struct {
        const char* path;
        std::int32_t part;
        const char* text;
    } cases[] = {
        { "C:\\dir\\sub\\file.tar.gz", 2, "file.tar" },
        { "C:\\dir\\sub\\file", 2, "file" },
        { "setup.exe", 2, "setup" },
        { "C:\\dir\\sub\\file.tar.gz", 3, "gz" },
        { "C:\\dir\\sub\\file", 3, "" },
        { "C:\\dir\\sub\\file.exe", 4, "C:\\dir\\sub" },
        { "C:\\dir\\sub\\", 4, "C:\\dir\\sub" },
        { "\\dir\\file.exe", 4, "dir" },
        { "C:\\", 4, "C:\\" },
        { "C:\\dir\\file.exe", 5, "C:" },
        { "\\dir\\file.exe", 5, "" },
        { "C:\\dir\\sub\\file.exe", 6, "sub" },
        { "C:\\dir\\sub\\", 6, "sub" },
        { "C:\\dir\\sub\\file.exe", 7, "dir" },
        { "C:\\file.exe", 7, "" },
        { "C:\\dir\\sub\\file.exe", 8, "sub\\file.exe" },
        { "C:\\dir\\sub\\file.exe", 9, "C:\\dir" },
        { "C:\\dir\\sub\\file.exe", 10, "C:\\dir\\sub\\file.exe" },
        { "nodot", 10, "" },
        { "C:\\dir\\file.exe", 11, "" },
        { "C:\\dir\\file.exe", 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(basGetPath::GetPathPart(c.path, c.part), c.text) << c.path << " part " << c.part;
}
