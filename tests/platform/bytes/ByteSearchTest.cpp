// Text and byte search: the same answers as the standard library's search, edges included.
#include "platform/bytes/ByteSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

TEST(ByteSearch, FindTextAnswersAsStringFind)
{
    struct Case {
        std::string_view text;
        std::string_view needle;
        std::size_t from;
    };
    // Long texts take the other search; a near miss precedes the hit.
    const std::string longText = std::string(300, 'A') + "SAD1" + std::string(300, 'B') + "SAD1C";
    const std::vector<Case> cases = {
        { longText, "SAD1C", 0 },
        { longText, "SAD1C", 605 },
        { longText, "SAD1C", 606 },
        { longText, "ASAD1B", 0 },
        { "WSCRIPT.SCRIPTFULLNAME", "SCRIPT", 0 },
        { "WSCRIPT.SCRIPTFULLNAME", "SCRIPT", 2 },
        { "WSCRIPT.SCRIPTFULLNAME", "FULLNAME", 0 },
        { "WSCRIPT", "WSCRIPT.X", 0 },
        { "ABC", "", 0 },
        { "ABC", "", 3 },
        { "ABC", "", 4 },
        { "ABC", "C", 3 },
        { "", "A", 0 },
        { "", "", 0 },
        { std::string_view("A\0B\0C", 5), std::string_view("\0C", 2), 0 },
    };
    // Every case, including those that find nothing (npos), must match std::string_view::find.
    // That includes an empty needle found at 3 from 3 and not found from 4.
    for (const auto& [text, needle, from] : cases)
        EXPECT_EQ(ByteSearch::FindText(text, needle, from), text.find(needle, from))
            << "'" << needle << "' in '" << text << "' from " << from;
    // Contains treats an empty needle as found.
    EXPECT_TRUE(ByteSearch::Contains("SET X = 1", ""));
    EXPECT_FALSE(ByteSearch::Contains("SET X", "X = 1"));
}

// Find returns no value for an empty needle, unlike FindText, and none for empty bytes.
TEST(ByteSearch, FindNeverFindsAnEmptyNeedle)
{
    const std::array<std::uint8_t, 5> bytes { 0x8A, 0x44, 0x05, 0x00, 0x30 };
    const std::array<std::uint8_t, 2> tail { 0x00, 0x30 };
    // The tail {0x00, 0x30} starts at index 3.
    EXPECT_EQ(ByteSearch::Find(bytes, tail), 3u);
    EXPECT_FALSE(ByteSearch::Find(bytes, std::span<const std::uint8_t>()));
    EXPECT_FALSE(ByteSearch::Find(std::span<const std::uint8_t>(), tail));
}
