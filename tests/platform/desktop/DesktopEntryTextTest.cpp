// Quoting of desktop-entry values, Exec arguments and shell words.
#include "platform/desktop/DesktopEntryText.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::DesktopEntryText;

TEST(DesktopEntryText, ExecArgumentsAreQuotedOnlyWhenTheyMustBe)
{
    struct Case {
        std::string_view text, exec;
    };
    for (const Case& c : std::initializer_list<Case> {
             { "/opt/orvalis/Orvalis", "/opt/orvalis/Orvalis" },
             { "/U", "/U" },
             { "", "\"\"" },
             { "/a b", "\"/a b\"" },
             // Inside the quotes '\' is escaped once for the quoting and once more for the value.
             { "/a\\b", "\"/a\\\\\\\\b\"" },
             { "/a\"$`b", "\"/a\\\\\"\\\\$\\\\`b\"" },
             { "/50%", "/50%%" },
             { "/a b%F", "\"/a b%%F\"" },
             { "/a\nb", "\"/a\\nb\"" },
         })
        EXPECT_EQ(ExecArgument(c.text), c.exec) << c.text;
}

TEST(DesktopEntryText, ShellWordsKeepEveryByte)
{
    EXPECT_EQ(ShellWord("it's"), "'it'\\''s'");
    EXPECT_EQ(ShellWord("$(x) `y` \\ \"z\""), "'$(x) `y` \\ \"z\"'");
}

TEST(DesktopEntryText, OnlyUtf8WithoutNulIsText)
{
    EXPECT_TRUE(IsUtf8("/home/m\xc3\xa9/a"));
    EXPECT_FALSE(IsUtf8("/home/m\xe9/a"));
    EXPECT_FALSE(IsUtf8(std::string_view("/a\0b", 4)));
}

} // namespace
