// Byte counts kept in byte-wide lanes: the same answer as counting byte by byte, past
// every run boundary where the lanes are emptied.
#include "platform/bytes/ByteCount.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::size_t byteByByte(std::string_view text, unsigned char low, unsigned char high)
{
    std::size_t count = 0;
    for (const char c : text)
        count += static_cast<unsigned char>(c) >= low && static_cast<unsigned char>(c) <= high;
    return count;
}

} // namespace

TEST(ByteCount, CountsBothBoundsAndNothingOutside)
{
    const std::string text = std::string("\x1F\x20\x39\x3A\xA0\xB9", 6) + std::string(1, '\0');
    EXPECT_EQ(ByteSearch::CountBetween(text, 32, 57), 2u);
    EXPECT_EQ(ByteSearch::CountBetween(text, 0, 255), text.size());
    EXPECT_EQ(ByteSearch::CountBetween(text, 0xA0, 0xA0), 1u);
    EXPECT_EQ(ByteSearch::CountBetween("", 0, 255), 0u);
}

// Texts of every length up to several runs, all of one kind or drawn at random: a lane
// that overflowed or a run cut short would miss some.
TEST(ByteCount, AgreesWithCountingByteByByte)
{
    std::mt19937 random(11);
    for (std::size_t length = 0; length < 1100; length += 1 + length / 7) {
        EXPECT_EQ(ByteSearch::CountBetween(std::string(length, '0'), 32, 57), length);
        std::string text(length, '\0');
        for (char& c : text)
            c = static_cast<char>(random());
        const auto low = static_cast<unsigned char>(random());
        const auto high = static_cast<unsigned char>(low + random() % (256 - low));
        EXPECT_EQ(ByteSearch::CountBetween(text, low, high), byteByByte(text, low, high)) << length;
    }
}
