// Settings file values read and written line by line, as the system's profile calls do.
#include "platform/ProfileText.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The text puts one of every case in the way of a lookup: a comment line, a section before the
// target, a header with blanks inside its brackets, an indented key in other case with a
// double-quoted value and a trailing blank, a single-quoted value, an empty value, a repeat of a
// key, a blank line, and a second header of the same name. Every line ends in CR LF except the
// last.
constexpr std::string_view Text = "; comment\r\n"
                                  "[Other]\r\n"
                                  "Key=other\r\n"
                                  "[ .ShellClassInfo ]\r\n"
                                  "  iconresource = \"x.ico,0\" \r\n"
                                  "InfoTip='tip'\r\n"
                                  "Empty=\r\n"
                                  "IconResource=second\r\n"
                                  "\r\n"
                                  "[.shellclassinfo]\r\n"
                                  "Late=never read\r\n";

} // namespace

TEST(ProfileText, ValuesByNameWithoutCaseFirstOfEachWinsBlanksAndOneQuotePairOff)
{
    // Each case pairs a section and key with the value expected. IconResource gives "x.ico,0", not
    // "second", and "Late" gives nullopt because only the first section of a name is read.
    const std::pair<std::pair<const char*, const char*>, std::optional<std::string>> cases[] = {
        { { ".ShellClassInfo", "IconResource" }, "x.ico,0" },
        { { ".SHELLCLASSINFO", "infotip" }, "tip" },
        { { ".ShellClassInfo", "Empty" }, "" },
        { { "Other", "Key" }, "other" },
        { { ".ShellClassInfo", "Key" }, std::nullopt },
        { { ".ShellClassInfo", "Late" }, std::nullopt }, // in the second section of the name
        { { "Missing", "Key" }, std::nullopt },
    };
    // The streamed names tell which case failed.
    for (const auto& [names, value] : cases)
        EXPECT_EQ(ProfileText::Value(Text, names.first, names.second), value) << names.first << "/" << names.second;
}

TEST(ProfileText, WritingRewritesTheKeysLineOrAddsItToItsSectionOrAddsTheSection)
{
    // A blank line separates the sections, and the last line has no CR LF.
    const std::string text = "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3";
    // "a" finds "[A]" and "Y" finds "y=2", and the rewritten line takes the key as given, "Y".
    EXPECT_EQ(ProfileText::WithValue(text, "a", "Y", "two"), "[A]\r\nx=1\r\nY=two\r\n\r\n[B]\r\nz=3");
    // A new key goes after the section's last key line and before the blank line that ends it.
    EXPECT_EQ(ProfileText::WithValue(text, "A", "w", "4"), "[A]\r\nx=1\r\ny=2\r\nw=4\r\n\r\n[B]\r\nz=3");
    // Because the text ends without CR LF, one is put before the new line, and the new line gets
    // its own.
    EXPECT_EQ(ProfileText::WithValue(text, "B", "w", "4"), "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\nw=4\r\n");
    // A missing section is added at the end, after the CR LF the text lacks.
    EXPECT_EQ(ProfileText::WithValue(text, "C", "w", "4"), text + "\r\n[C]\r\nw=4\r\n");
    // On empty text the section starts at the first byte, with no line break before it.
    EXPECT_EQ(ProfileText::WithValue("", "C", "w", "4"), "[C]\r\nw=4\r\n");
    // Each of these would break the line format and gets nullopt: a line break in a section or
    // value, "]" in a section, "=" in a key, an empty key, a blank-only section, or a key starting
    // with "[".
    for (const auto& [section, key, value] : { std::tuple { "A\r\n", "k", "v" }, { "A]", "k", "v" }, { "A", "k=", "v" },
             { "A", "", "v" }, { " ", "k", "v" }, { "A", "[k", "v" }, { "A", "k", "v\n" } })
        EXPECT_EQ(ProfileText::WithValue(text, section, key, value), std::nullopt) << section << key << value;
}
