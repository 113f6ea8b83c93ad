// The settings file's ten lines and the line rule that reads them back.
#include "shell/config/SettingsText.h"

#include <gtest/gtest.h>

namespace {

using SettingsText::Loaded;

// Marks a slot that was never given a value in the expected results.
constexpr std::optional<std::uint8_t> none = std::nullopt;

TEST(SettingsText, WritesTheTenQuotedLinesByteForByte)
{
    // Seven values make ten quoted CRLF lines: a header, two section lines and seven keyed lines,
    // with the values placed in argument order.
    EXPECT_EQ(SettingsText::Format({ 1, 0, 1, 0, 2, 3, 1 }),
        "\"[Orvalis Setting]\"\r\n"
        "\"-   SCAN    -\"\r\n"
        "\"EXT = 1\"\r\n"
        "\"SZE = 0\"\r\n"
        "\"HRC = 1\"\r\n"
        "\"-   APP     -\"\r\n"
        "\"STR = 0\"\r\n"
        "\"CTX = 2\"\r\n"
        "\"FLH = 3\"\r\n"
        "\"RTP = 1\"\r\n");
}

TEST(SettingsText, WrittenValuesReadBackAsTheyWere)
{
    // The third set includes 2, 3 and 9, showing that any single digit survives the round trip,
    // not just 0 and 1.
    for (const std::array<int, 7>& values :
        { std::array { 0, 0, 0, 0, 0, 0, 0 }, std::array { 1, 1, 1, 1, 1, 1, 1 }, std::array { 1, 0, 2, 3, 9, 0, 1 } }) {
        const Loaded loaded = SettingsText::Parse(SettingsText::Format(values));
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(loaded[i], values[i]) << i;
    }
}

struct LineCase {
    const char* name;
    std::string_view text;
    Loaded expected;
};

class LineRule : public testing::TestWithParam<LineCase> { };

TEST_P(LineRule, GivesTheSwitchesInOrder)
{
    EXPECT_EQ(SettingsText::Parse(GetParam().text), GetParam().expected) << GetParam().name;
}

// A line with exactly one "=" takes the next slot whatever its key is; a line with more than one
// "=" takes none. The slot gets the first character after any spaces if it is a digit, and
// otherwise stays empty but still counts.
INSTANTIATE_TEST_SUITE_P(Files, LineRule,
    testing::Values(LineCase { "keys are never looked at", "A=1\r\nB=0\r\nC=1\r\n", { 1, 0, 1, none, none, none, none } },
        LineCase { "LF endings of a hand-edited file", "\"EXT = 1\"\n\"SZE = 1\"\n\"HRC = 0\"\n",
            { 1, 1, 0, none, none, none, none } },
        LineCase { "lone CR endings", "a=1\rb=1", { 1, 1, none, none, none, none, none } },
        LineCase { "a line with two = is skipped and the next moves up", "a=1\r\nb=0=1\r\nc=0\r\n",
            { 1, 0, none, none, none, none, none } },
        LineCase { "an empty value keeps the box but counts", "\"EXT = \"\r\n\"SZE = 1\"\r\n",
            { none, 1, none, none, none, none, none } },
        LineCase { "a letter keeps the box but counts", "a = x1\r\nb = 1\r\n", { none, 1, none, none, none, none, none } },
        LineCase { "blanks before the digit are skipped, a tab is not", "a=   7\r\nb=\t1\r\n",
            { 7, none, none, none, none, none, none } },
        LineCase { "2 and 3 are read as digits", "a=2\r\nb=3\r\n", { 2, 3, none, none, none, none, none } },
        LineCase { "only the first character counts", "a=12\r\n", { 1, none, none, none, none, none, none } },
        LineCase { "lines past the seventh change nothing", "1=1\n2=1\n3=1\n4=1\n5=1\n6=1\n7=0\n8=1\n9=1\n",
            { 1, 1, 1, 1, 1, 1, 0 } },
        LineCase { "a last line without its break", "a=1\r\nb=1", { 1, 1, none, none, none, none, none } },
        LineCase { "an empty file", "", { none, none, none, none, none, none, none } },
        LineCase { "garbled bytes", std::string_view("\0\xff=\x80\r\n=\0=5\r\n\x1b=9", 15),
            { none, 9, none, none, none, none, none } }));

TEST(SettingsText, PiecesReadAsTheWhole)
{
    // Every cut, including one between CR and LF, reads as the file read in one go.
    const std::string text = "a=1\r\nb=0=1\r\n\r\nc= 2\nd=3\re=x\r\nf=1\r\ng=0\r\nh=1";
    const Loaded whole = SettingsText::Parse(text);
    // Cuts at both ends give an empty first or last piece. A cut between CR and LF must still
    // count as one break, so the reader has to keep a partial line between feeds.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        SettingsText::Reader reader;
        reader.feed(std::string_view(text).substr(0, cut));
        reader.feed(std::string_view(text).substr(cut));
        EXPECT_EQ(reader.finish(), whole) << cut;
    }
}

} // namespace
