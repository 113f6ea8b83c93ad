// Random picks and the random part of quarantine names.
#include "engine/quarantine/basRandomNum.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// RandomPicks returns count distinct values from lowest to highest, or none when count is zero or
// more than the range holds. For example, 63 or 64 picks from 1..62 give none, and 3 picks from
// 3..5 give all three.
TEST(basRandomNum, PicksAreDistinctValuesOfTheRange)
{
    auto random = basRandomNum::SeededGenerator();
    const struct {
        std::int16_t highest, lowest, count;
        std::size_t expected;
    } cases[] = { { 62, 1, 8, 8 }, { 62, 1, 62, 62 }, { 5, 3, 3, 3 }, { 62, 1, 63, 0 }, { 62, 1, 64, 0 },
        { 10, 1, 0, 0 }, { -1, -4, 2, 2 } };
    for (const auto& c : cases) {
        const auto picks = basRandomNum::RandomPicks(random, c.highest, c.lowest, c.count);
        ASSERT_EQ(picks.size(), c.expected) << c.highest << " " << c.lowest << " " << c.count;
        EXPECT_EQ(std::set<std::int16_t>(picks.begin(), picks.end()).size(), picks.size());
        for (const auto value : picks) {
            EXPECT_GE(value, c.lowest);
            EXPECT_LE(value, c.highest);
        }
    }
}

TEST(basRandomNum, RandomStringHoldsCapitalsAndDigitsOfTheDrawnPositions)
{
    auto random = basRandomNum::SeededGenerator();
    std::set<std::size_t> lengths;
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        // Only capitals and digits, 7 or 8 of them.
        const auto text = basRandomNum::RandomString(random, 8);
        lengths.insert(text.size());
        seen.insert(text);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos) << text;
    }
    // One character fewer whenever the last position (the lone "9") was among the draws.
    EXPECT_EQ(lengths, (std::set<std::size_t> { 7, 8 }));
    // One generator seeded once: draws in quick succession do not repeat.
    EXPECT_GT(seen.size(), 1990u);
}

TEST(basRandomNum, RandomStringKeepsThePairsOfTheFirstDraws)
{
    // Seed 7 plus a copy: replay draws the same first pick that RandomString will draw from
    // random.
    basRandomNum::Generator random(7);
    auto replay = random;
    const auto first = basRandomNum::RandomPicks(replay, 62, 1, 1).front();
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzADCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // A pick p takes alphabet characters p-1 and p, uppercased: a pick of 1 gives AB, while 62
    // gives only 9, since substr stops at the end.
    std::string pair = alphabet.substr(static_cast<std::size_t>(first - 1), 2);
    for (auto& c : pair)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(basRandomNum::RandomString(random, 8).substr(0, pair.size()), pair);
}

} // namespace
