// Reading shortcut files: targets from item lists and link-info blocks, arguments,
// and bytes that are not a shortcut or are cut short.
#include "platform/shelllink/ShellLink.h"
#include "tests/platform/shelllink/builder/ShellLinkBuilder.h"

#include <gtest/gtest.h>

using ovtest::buildShellLink;
using ovtest::ShellLinkSpec;

namespace {

// One parameter row: `what` names the case, `fields` is turned into shortcut bytes, and `target`
// and `arguments` are the values the parser must give back.
struct LinkCase {
    const char* what;
    ShellLinkSpec fields;
    std::string target;
    std::string arguments;
};

class ShellLinkCases : public testing::TestWithParam<LinkCase> { };

// The ASSERT must pass before `link->` is used: a failed parse would make the two EXPECTs read an
// empty optional.
TEST_P(ShellLinkCases, ReadsTargetAndArguments)
{
    const auto bytes = buildShellLink(GetParam().fields);
    const auto link = platform::ParseShellLink(bytes);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->TargetPath, GetParam().target);
    EXPECT_EQ(link->Arguments, GetParam().arguments);
}

// Both variants must yield the full "Program Files" name. With long names the item's short text is
// "PROGRAM ~1", so the name can only come from the extension block. Without them the full name is
// the only text there is.
ShellLinkSpec itemsOnly(bool longNames)
{
    ShellLinkSpec fields;
    fields.itemListPath = "C:\\Program Files\\Tools\\run.vbs";
    fields.longNames = longNames;
    return fields;
}

// Both target forms are present and the expected target is the link-info base plus suffix. The
// name flag is also set, so the parser has to step over the name string before it reaches the
// arguments.
ShellLinkSpec infoAndItems()
{
    ShellLinkSpec fields;
    fields.itemListPath = "C:\\Other\\elsewhere.exe";
    fields.infoBase = "D:\\Games\\";
    fields.infoSuffix = "play.exe";
    fields.arguments = "//E:VBScript \"x y\"";
    fields.name = "A game";
    return fields;
}

// The unicode flag is cleared, so the builder writes the arguments one byte per character.
ShellLinkSpec ansiInfoOnly()
{
    ShellLinkSpec fields;
    fields.infoBase = "C:\\Windows\\system32\\wscript.exe";
    fields.arguments = "/b run.vbs";
    fields.unicode = false;
    return fields;
}

// The last row sets no flags at all, so the bytes end after the 0x4C-byte header and the trailing
// zero word.
INSTANTIATE_TEST_SUITE_P(Links, ShellLinkCases,
    testing::Values(LinkCase { "item list with long names", itemsOnly(true), "C:\\Program Files\\Tools\\run.vbs", "" },
        LinkCase { "item list with short names only", itemsOnly(false), "C:\\Program Files\\Tools\\run.vbs", "" },
        LinkCase { "link info wins over items", infoAndItems(), "D:\\Games\\play.exe", "//E:VBScript \"x y\"" },
        LinkCase { "ansi strings, link info only", ansiInfoOnly(), "C:\\Windows\\system32\\wscript.exe", "/b run.vbs" },
        LinkCase { "nothing but the header", ShellLinkSpec {}, "", "" }));

// 0x4C skips the header, 2 skips the item-list length and 4 skips the root item's size and type
// words. That lands on the first byte of the root item's 16-byte class identifier, which the XOR
// changes.
TEST(ShellLink, ItemListOutsideTheDrivesGivesNoTarget)
{
    auto bytes = buildShellLink(itemsOnly(true));
    // Turn the computer item into some other root (a control-panel-like folder).
    bytes[0x4C + 2 + 4] ^= 0xFF;
    const auto link = platform::ParseShellLink(bytes);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->TargetPath, "");
}

// The header starts with the 4-byte size 0x4C and the class identifier follows at offset 4, so
// byte 5 is its second byte.
TEST(ShellLink, RejectsBytesThatAreNotAShortcut)
{
    const std::vector<std::uint8_t> text { 'h', 'e', 'l', 'l', 'o' };
    EXPECT_FALSE(platform::ParseShellLink(text).has_value());
    auto bytes = buildShellLink(infoAndItems());
    bytes[5] ^= 1; // class id
    EXPECT_FALSE(platform::ParseShellLink(bytes).has_value());
}

// Every prefix from empty up to one byte short of the whole file. Below 0x4C bytes even the header
// is incomplete and the parse must fail. From there on, parsing must succeed with whatever
// sections fit.
TEST(ShellLink, EveryTruncationIsReadWithoutOverrun)
{
    const auto full = buildShellLink(infoAndItems());
    for (std::size_t size = 0; size < full.size(); ++size) {
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        const auto link = platform::ParseShellLink(cut);
        if (size < 0x4C) {
            EXPECT_FALSE(link.has_value()) << size;
            continue;
        }
        ASSERT_TRUE(link.has_value()) << size;
        // Arguments are whole or absent, never a cut-off part.
        EXPECT_TRUE(link->Arguments.empty() || link->Arguments == "//E:VBScript \"x y\"") << size;
    }
}

// The expected output maps 0xE9 to the two bytes C3 A9 and 0x80 to the three bytes E2 82 AC. So
// ANSI bytes are not simply widened one-for-one.
TEST(ShellLink, AnsiNamesBecomeUtf8)
{
    ShellLinkSpec fields;
    fields.infoBase = "C:\\Caf\xE9\\\x80.exe";
    fields.unicode = false;
    const auto link = platform::ParseShellLink(buildShellLink(fields));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->TargetPath, "C:\\Caf\xC3\xA9\\\xE2\x82\xAC.exe");
}

} // namespace
