// Colour arithmetic: grey with its rounded quotients, lightening.
#include "controls/progressbar/ColorMath.h"

#include <gtest/gtest.h>

using namespace ColorMath;
using OleColor::Rgb;

TEST(ColorMath, GrayOf)
{
    struct Case {
        OvColor colour;
        int level;
    };
    const Case cases[] = {
        { Rgb(30, 60, 90), 60 },
        { Rgb(255, 255, 255), 255 }, // 255 + 256 + 256 is above 255 and saturates
        { Rgb(129, 1, 0), 44 }, // green counts as 2: 385 / 256 rounds up
        { Rgb(23, 139, 211), 125 },
        { 0, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GrayOf(c.colour), Rgb(c.level, c.level, c.level)) << std::hex << c.colour;
}

TEST(ColorMath, ShiftColorLightensEachChannelAndSaturates)
{
    EXPECT_EQ(ShiftColor(0, 180), Rgb(180, 180, 180));
    EXPECT_EQ(ShiftColor(Rgb(100, 200, 250), 80), Rgb(180, 255, 255));
    EXPECT_EQ(ShiftColor(Rgb(10, 20, 30), 50), Rgb(60, 70, 80));
}

TEST(ColorMath, SystemColourIsTakenAsAPlainNumber)
{
    // The button face 0x8000000F is negative as a 32-bit number: its red term is
    // |-2147483633 mod 256| = 241, not the low byte 15.
    EXPECT_EQ(ShiftColor(0x8000000F, 0), Rgb(241, 0, 0));
    // Its grey terms are negative and the level clamps to black.
    EXPECT_EQ(GrayOf(0x8000000F), Rgb(0, 0, 0));
}
