// Rounding to even, and the values a cast could not take.
#include "controls/common/Rounding.h"

#include <gtest/gtest.h>
#include <limits>

using Rounding::RoundHalfEven;

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // Exact halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. 2.51 is not a
    // half and rounds to 3.
    EXPECT_EQ(RoundHalfEven(10.5), 10);
    EXPECT_EQ(RoundHalfEven(11.5), 12);
    // -0.5 gives 0, not -1, and -1.5 gives -2.
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(2.51), 3);
}

TEST(Rounding, NumbersNoIntegerHoldsSaturateAndNaNIsZero)
{
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    constexpr auto Min = std::numeric_limits<std::int32_t>::min();
    // Values beyond int32 clamp to the nearest limit instead of overflowing a cast. 2147483647.4
    // rounds to the maximum itself.
    EXPECT_EQ(RoundHalfEven(1e300), Max);
    EXPECT_EQ(RoundHalfEven(-1e300), Min);
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), Max);
    EXPECT_EQ(RoundHalfEven(-std::numeric_limits<double>::infinity()), Min);
    // NaN has no nearest integer and yields 0.
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(RoundHalfEven(2147483647.4), Max);
    EXPECT_EQ(RoundHalfEven(-2147483648.4), Min);
}
