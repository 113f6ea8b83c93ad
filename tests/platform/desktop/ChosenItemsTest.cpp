// What file managers hand their actions, read back as absolute paths.
#include "platform/desktop/ChosenItems.h"

#include <gtest/gtest.h>

namespace {

using platform::ChosenItems::AbsolutePath;

TEST(ChosenItems, EachFormGivesTheAbsolutePath)
{
    struct Case {
        std::string_view argument;
        std::optional<std::string> path;
    };
    // Relative names, even one starting with '-' or holding ':', are joined to "/work dir", and so
    // is "file:relative" because it has no slashes after the scheme. File URIs decode their
    // percent escapes; the scheme's case and a "localhost" host are accepted, and %2f becomes '/'.
    // Other hosts, other schemes, broken or NUL escapes, a query and the empty argument give
    // nothing.
    for (const Case& c : std::initializer_list<Case> {
             { "/home/me/a b", "/home/me/a b" },
             { "-rf", "/work dir/-rf" },
             { "sub/it's", "/work dir/sub/it's" },
             { "a:b.txt", "/work dir/a:b.txt" },
             { "file:///home/me/a%20b%22%5C%0A", "/home/me/a b\"\\\n" },
             { "FILE://localhost/x%2fy", "/x/y" },
             { "file:///a$(b)'c", "/a$(b)'c" },
             { "file://otherhost/x", std::nullopt },
             { "sftp://host/x", std::nullopt },
             { "file:///x%2", std::nullopt },
             { "file:///x%zz", std::nullopt },
             { "file:///x%00y", std::nullopt },
             { "file:///x?query", std::nullopt },
             { "file:relative", "/work dir/file:relative" },
             { "", std::nullopt },
         })
        EXPECT_EQ(AbsolutePath(c.argument, "/work dir"), c.path) << c.argument;
}

} // namespace
