#include "engine/cli/PrintedPath.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintedPath, EscapesBackslashesAndControlCharactersOnly)
{
    const struct {
        std::string path;
        std::string printed;
    } cases[] = {
        { "/home/me/plain file.com", "/home/me/plain file.com" },
        { "/a\\b", "/a\\\\b" },
        { "/a\nb\tc\rd", "/a\\nb\\tc\\rd" },
        { std::string("/\a\b\f\v", 5), "/\\a\\b\\f\\v" },
        { std::string("/\x01\x1b\x1f\x7f", 5), "/\\001\\033\\037\\177" },
        { std::string("/nul\0x", 6), "/nul\\000x" },
        // UTF-8 and other high bytes are the name's own.
        { "/caf\xc3\xa9 \xff", "/caf\xc3\xa9 \xff" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintedPath(c.path), c.printed) << c.printed;
}

} // namespace
