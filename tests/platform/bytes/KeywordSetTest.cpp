// One-pass keyword search: the same answer as searching for each keyword alone.
#include "platform/bytes/KeywordSet.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::uint64_t eachAlone(const std::vector<std::string>& keywords, std::string_view text)
{
    std::uint64_t found = 0;
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        if (text.find(keywords[k]) != std::string_view::npos)
            found |= std::uint64_t { 1 } << k;
    }
    return found;
}

} // namespace

TEST(KeywordSet, FindsKeywordsWhereverTheyStand)
{
    const ByteSearch::KeywordSet set { "SAD1C", "WSCRIPT", "WSCRIPT.SCRIPTFULLNAME", "FORMAT C:\\", "PT" };
    struct Case {
        std::string text;
        std::uint64_t found;
    };
    const std::vector<Case> cases = {
        { "", 0 },
        { "SAD1", 0 },
        { "SAD1C", 0b00001 },
        { "XSAD1C", 0b00001 },
        { "WSCRIPT", 0b10010 },
        { "X = WSCRIPT.SCRIPTFULLNAME", 0b10110 },
        { "WSCRIPT.SCRIPTFULLNAM", 0b10010 },
        { "FORMAT C:\\ SAD1C", 0b01001 },
        { "PT", 0b10000 },
        { std::string("\0\0SA\0D1C\0PT\0", 12), 0b10000 },
    };
    for (const auto& [text, found] : cases)
        EXPECT_EQ(set.FoundIn(text), found) << text;
}

// Texts of a small alphabet hold many near misses and overlaps: every skip is tried.
TEST(KeywordSet, AgreesWithSearchingEachKeywordAlone)
{
    std::mt19937 random(7);
    const std::string alphabet = "AB \\C";
    const auto draw = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> keywords;
        const std::size_t count = 1 + random() % 6;
        for (std::size_t k = 0; k < count; ++k)
            keywords.push_back(draw(2 + random() % 6));
        const std::string text = draw(random() % 200);
        const ByteSearch::KeywordSet set(keywords);
        EXPECT_EQ(set.FoundIn(text), eachAlone(keywords, text)) << text;
    }
}

TEST(KeywordSet, RefusesSetsItCannotSearch)
{
    EXPECT_THROW(ByteSearch::KeywordSet(std::vector<std::string>()), std::invalid_argument);
    EXPECT_THROW((ByteSearch::KeywordSet { "AB", "C" }), std::invalid_argument);
    EXPECT_THROW(ByteSearch::KeywordSet(std::vector<std::string>(65, "AB")), std::invalid_argument);
}
