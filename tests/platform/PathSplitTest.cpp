// The path splitter under each rule its callers cut by: the separators they take and
// whether a root keeps its separator.
#include "platform/PathSplit.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using platform::PathRoot;
using platform::PathSeparators;
using platform::SplitAtLastSeparator;

struct SplitCase {
    const char* path;
    // Both null: the path holds no separator.
    const char* folder;
    const char* name;
};

struct Rule {
    const char* callers;
    PathSeparators separators;
    PathRoot root;
    std::vector<SplitCase> cases;
};

class PathSplitRule : public testing::TestWithParam<Rule> { };

TEST_P(PathSplitRule, CutsEachPathAtItsLastSeparator)
{
    const Rule& rule = GetParam();
    for (const SplitCase& c : rule.cases) {
        const auto split = SplitAtLastSeparator(c.path, rule.separators, rule.root);
        if (!c.folder) {
            EXPECT_FALSE(split) << c.path;
            continue;
        }
        ASSERT_TRUE(split) << c.path;
        EXPECT_EQ(split->folder, c.folder) << c.path;
        EXPECT_EQ(split->name, c.name) << c.path;
        // The separator stands between the two parts, the root's own kept in the folder.
        EXPECT_EQ(std::string(c.path).substr(0, split->separator) + std::string(1, c.path[split->separator])
                + std::string(split->name),
            c.path)
            << c.path;
    }
}

INSTANTIATE_TEST_SUITE_P(Callers, PathSplitRule,
    testing::Values(
        // File names and parents of the engine, the path parts of the drive lists and the
        // folder of several files chosen together.
        Rule { "WindowsNames", PathSeparators::Backslash, PathRoot::Dropped,
            {
                { "C:\\dir\\file.exe", "C:\\dir", "file.exe" },
                { "C:\\dir\\", "C:\\dir", "" },
                { "C:\\file.exe", "C:", "file.exe" },
                { "C:\\", "C:", "" },
                { "\\file.txt", "", "file.txt" },
                { "C:\\a/b", "C:", "a/b" },
                { "file.exe", nullptr, nullptr },
                { "C:", nullptr, nullptr },
                { "", nullptr, nullptr },
            } },
        // The folder a repaired document is written into, as the user gave it.
        Rule { "TypedFolders", PathSeparators::BackslashOrSlash, PathRoot::Kept,
            {
                { "C:\\out\\doc.txt", "C:\\out", "doc.txt" },
                { "C:\\doc.txt", "C:\\", "doc.txt" },
                { "C:/doc.txt", "C:/", "doc.txt" },
                { "/doc.txt", "/", "doc.txt" },
                { "\\doc.txt", "\\", "doc.txt" },
                { "out/sub\\doc.txt", "out/sub", "doc.txt" },
                { "ab\\doc.txt", "ab", "doc.txt" },
                { "doc.txt", nullptr, nullptr },
            } },
        // A name taken exactly as written below its folder.
        Rule { "ExactNames", PathSeparators::BackslashOrSlash, PathRoot::Dropped,
            {
                { "C:\\dir/Name", "C:\\dir", "Name" },
                { "C:\\Name", "C:", "Name" },
                { "C:\\dir\\", "C:\\dir", "" },
            } },
        // A quarantined file's former place, in either form.
        Rule { "FormerWindowsPlaces", PathSeparators::Backslash, PathRoot::Kept,
            {
                { "C:\\a\\x.exe", "C:\\a", "x.exe" },
                { "C:\\x.exe", "C:\\", "x.exe" },
                { "C:\\a/b\\x", "C:\\a/b", "x" },
                { "x.exe", nullptr, nullptr },
            } },
        Rule { "LinuxPlaces", PathSeparators::Slash, PathRoot::Kept,
            {
                { "/home/me/x.exe", "/home/me", "x.exe" },
                { "/x.exe", "/", "x.exe" },
                { "/home/a\\b", "/home", "a\\b" },
                { "/:/x", "/:", "x" },
                { "x\\y", nullptr, nullptr },
            } }),
    [](const testing::TestParamInfo<Rule>& info) { return std::string(info.param.callers); });

} // namespace
