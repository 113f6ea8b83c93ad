// The readers of /proc's "stat" and "maps" lines.
#include "platform/ProcText.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcText, StatFieldsAreCountedFromTheLastParenthesis)
{
    // The short name holds parentheses and ") " itself, so only the last ")" can end it; fields
    // are counted from there, state being the third, parent the fourth, flags the ninth and start
    // time the twenty-second, 987654 here.
    const auto stat
        = platform::ParseProcStat("4321 (a) b) (c d) T 17 4321 4321 0 -1 4194560 120 0 0 0 3 1 0 0 20 0 1 0 987654 "
                                  "9469952 230 18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 17 3 0 0 0 0 0\n");
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->shortName, "a) b) (c d");
    EXPECT_EQ(stat->state, 'T');
    EXPECT_EQ(stat->parentId, 17);
    EXPECT_EQ(stat->flags, 4194560u);
    EXPECT_FALSE(platform::IsKernelThread(*stat));
    EXPECT_EQ(stat->startTime, 987654u);

    // This line has no trailing newline and still parses; IsKernelThread classes it as a kernel
    // thread, unlike the line above.
    const auto kernel = platform::ParseProcStat("2 (kthreadd) S 0 0 0 0 -1 2129984 0 0 0 0 0 1 0 0 20 0 1 0 23 0 0");
    ASSERT_TRUE(kernel);
    EXPECT_TRUE(platform::IsKernelThread(*kernel));
}

TEST(ProcText, StatWithoutItsFieldsIsRefused)
{
    // Each text lacks something the parser needs up to the start time, so each parse must give
    // nothing.
    for (const char* text : {
             "", // nothing
             "12 (x S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", // no closing parenthesis
             "12 (x) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", // ends before the start time
             "12 (x) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 abc", // start time not a number
             "12 (x) SS 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", // state of two letters
             "12 (x) S -- 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", // parent not a number
             "12 (x) S 1 2 3 4 5 -6 7 8 9 10 11 12 13 14 15 16 17 18 19", // flags not a number
         })
        EXPECT_FALSE(platform::ParseProcStat(text)) << text;
}

TEST(ProcText, MappingsOfFilesAreReadAndOthersSkipped)
{
    // "file" says whether a mapping is returned at all; the other fields are only checked when it
    // is.
    struct Case {
        const char* line;
        bool file;
        bool executable;
        const char* path;
        std::uint64_t inode;
    };
    // A path may hold spaces and a " (deleted)" suffix, kept whole; bracketed names such as
    // [stack] or [anon:named], a malformed device or permissions field, and a line without a path
    // are all refused.
    const Case cases[] = {
        { "55d0c0a00000-55d0c0a04000 r-xp 00002000 fd:01 1311 /usr/bin/sleep", true, true, "/usr/bin/sleep", 1311 },
        { "7f1c2c000000-7f1c2c028000 r--p 00000000 08:1f 77   /usr/lib/libc.so.6", true, false, "/usr/lib/libc.so.6",
            77 },
        { "7f00-7f10 r-xp 00000000 00:2a 9 /tmp/a b/lib one.so (deleted)", true, true,
            "/tmp/a b/lib one.so (deleted)", 9 },
        { "7ffd1a5e0000-7ffd1a601000 rw-p 00000000 00:00 0                          [stack]", false, false, "", 0 },
        { "7ffd1a7f2000-7ffd1a7f4000 r-xp 00000000 00:00 0                          [vdso]", false, false, "", 0 },
        { "7f00-7f10 r-xp 00000000 00:05 12 [anon:named]", false, false, "", 0 },
        { "7f00-7f10 r-xp 00000000 zz:01 12 /x", false, false, "", 0 },
        { "7f00-7f10 r-xp 00000000 0801 12 /x", false, false, "", 0 },
        { "7f00-7f10 r- 00000000 08:01 12 /x", false, false, "", 0 },
        { "7f00-7f10 r-xp 00000000 08:01 12", false, false, "", 0 },
    };
    for (const auto& each : cases) {
        const auto mapping = platform::ParseProcMapping(each.line);
        ASSERT_EQ(mapping.has_value(), each.file) << each.line;
        if (!mapping)
            continue;
        EXPECT_EQ(mapping->executable, each.executable) << each.line;
        EXPECT_EQ(mapping->path, each.path) << each.line;
        EXPECT_EQ(mapping->inode, each.inode) << each.line;
    }
    // The device field is read as hexadecimal major:minor, so "fd:1a" gives 0xfd and 0x1a.
    const auto device = platform::ParseProcMapping("7f00-7f10 r-xp 00000000 fd:1a 5 /x");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->deviceMajor, 0xfdu);
    EXPECT_EQ(device->deviceMinor, 0x1au);
}

} // namespace
