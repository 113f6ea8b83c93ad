// Windows-1252 window texts.
#include "platform/gui/AnsiText.h"

#include <gtest/gtest.h>

namespace {

// 0x80 to 0x9F become their Windows-1252 letters, 0xE9 and 0xFF keep their Latin-1 values, and the
// text turns back into the same bytes.
TEST(AnsiText, MapsTheHighControlRangeAndLatin1)
{
    const std::string bytes = "\x80\x8a\x9f\xe9\xff A";
    const QString text = platform::FromAnsi(bytes);
    EXPECT_EQ(text, QString::fromUtf8("\u20ac\u0160\u0178\u00e9\u00ff A"));
    EXPECT_EQ(platform::ToAnsi(text), bytes);
}

// The five codes that Windows-1252 leaves undefined come back as the same bytes; a character
// outside the code page becomes '?'.
TEST(AnsiText, UndefinedCodesSurviveARoundTripAndForeignCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(platform::ToAnsi(platform::FromAnsi("\x81\x8d\x8f\x90\x9d")), "\x81\x8d\x8f\x90\x9d");
    EXPECT_EQ(platform::ToAnsi(QString::fromUtf8("a\u4e2db")), "a?b");
}

} // namespace
