// One-pass keyword search, by skips or by pairs of bytes: the same answer as searching
// for each keyword alone.
#include "platform/bytes/KeywordSet.h"
#include "platform/bytes/KeywordPairFilter.h"

#include <gtest/gtest.h>

#include <array>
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

// Texts of a small alphabet hold many near misses and overlaps.
std::string draw(std::mt19937& random, std::string_view alphabet, std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[random() % alphabet.size()];
    return text;
}

// Keywords whole or cut, between random bytes: finds and near misses.
std::string spliced(std::mt19937& random, const std::vector<std::string>& keywords, std::string_view alphabet)
{
    std::string text = draw(random, alphabet, random() % 20);
    for (std::size_t pieces = random() % 8; pieces > 0; --pieces) {
        const std::string& word = keywords[random() % keywords.size()];
        const std::size_t from = random() % 2 ? 0 : random() % word.size();
        text += word.substr(from, random() % 2 ? std::string::npos : random() % word.size());
        text += draw(random, alphabet, random() % 20);
    }
    return text;
}

struct Case {
    std::string text;
    std::uint64_t found;
};

} // namespace

TEST(KeywordSet, FindsKeywordsWhereverTheyStand)
{
    const ByteSearch::KeywordSet set { "SAD1C", "WSCRIPT", "WSCRIPT.SCRIPTFULLNAME", "FORMAT C:\\", "PT" };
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
        // The pair a keyword is found by, where the keyword cannot start before the text.
        { ":\\ SAD1C", 0b00001 },
        { "1C:\\", 0 },
    };
    for (const auto& [text, found] : cases)
        EXPECT_EQ(set.FoundIn(text), found) << text;
}

// A text is often part of a larger buffer: a keyword that the text's start or end cuts
// is not in it, though the bytes beyond complete it.
TEST(KeywordSet, SeesNothingBeyondTheText)
{
    const ByteSearch::KeywordSet set { "SAD1C", "FORMAT C:\\", "C:\\WINDOWS" };
    const std::string_view whole = "FORMAT C:\\WINDOWS SAD1C";
    EXPECT_EQ(set.FoundIn(whole.substr(8)), 0b001u);
    EXPECT_EQ(set.FoundIn(whole.substr(0, 13)), 0b010u);
}

// Texts are searched in blocks of 16 or 32 positions, the last block overlapping the one
// before, and texts shorter than a block one position at a time: a keyword must be found
// at every place, in texts of every length around those sizes.
TEST(KeywordSet, FindsAKeywordAtEveryPlaceInTextsOfAnyLength)
{
    const std::vector<std::string> keywords = { "SAD1C", "FORMAT C:\\", "OPTION\\REGEDIT.EXE" };
    const ByteSearch::KeywordSet set(keywords);
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        for (std::size_t length = keywords[k].size(); length <= 70; ++length) {
            for (std::size_t at = 0; at + keywords[k].size() <= length; ++at) {
                std::string text(length, 'X');
                text.replace(at, keywords[k].size(), keywords[k]);
                EXPECT_EQ(set.FoundIn(text), std::uint64_t { 1 } << k) << text;
            }
        }
    }
}

// Keywords that share the pair they are found by (":\\", at different places in them),
// or one inside another, are each compared where the pair stands; bytes from 0x80 on
// compare as bytes.
TEST(KeywordSet, FindsEachOfTheKeywordsThatShareAPair)
{
    const ByteSearch::KeywordSet set { "T:\\E", "TT:\\EE", "WSCRIPT", "WSCRIPT.X", "\xC9\xE9T\xE9" };
    const std::vector<Case> cases = {
        { std::string(40, ' ') + "TT:\\EE", 0b00011 },
        { "T:\\E :\\EE", 0b00001 },
        { "T:\\ TT:\\E", 0b00001 },
        { "WSCRIPT.X", 0b01100 },
        { std::string(30, 'W') + "\xC9\xE9T\xE9", 0b10000 },
        { "\xC9\xE9T\xC9", 0 },
    };
    for (const auto& [text, found] : cases)
        EXPECT_EQ(set.FoundIn(text), found) << text;
}

// Every skip is tried. Sets of many pairs, or of only very long keywords that need more
// than a few, take the skip search, the others the search by pairs; long keywords of a
// wider alphabet need more pairs.
TEST(KeywordSet, AgreesWithSearchingEachKeywordAlone)
{
    using ByteSearch::KeywordPairFilter;
    std::mt19937 random(7);
    for (int round = 0; round < 900; ++round) {
        std::vector<std::string> keywords;
        const std::size_t count = 1 + random() % 14;
        const std::size_t shortest = std::array<std::size_t, 3> { 2, 8, KeywordPairFilter::SkipSearchFrom }[round % 3];
        const std::string_view alphabet = round % 3 == 2 ? "ABCDEFGHIJKLMNOP \\\xE9" : "AB \\C\xE9";
        for (std::size_t k = 0; k < count; ++k)
            keywords.push_back(draw(random, alphabet, shortest + random() % 6));
        const std::string text = spliced(random, keywords, alphabet);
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

// Machines without wide vectors search narrow blocks, which the tests above do not reach
// on machines that have them: both widths over texts of every length up to three wide
// blocks, with as many pairs as each block size tests.
TEST(KeywordPairFilter, AgreesWithSearchingEachKeywordAloneAtBothWidths)
{
    using ByteSearch::KeywordPairFilter;
    std::mt19937 random(11);
    const std::string_view alphabet = "AB:\\\xE9";
    for (std::size_t length = 0; length <= 100; ++length) {
        for (int round = 0; round < 10; ++round) {
            std::vector<std::string> keywords;
            for (std::size_t k = 1 + random() % KeywordPairFilter::MaxPairs; k > 0; --k)
                keywords.push_back(draw(random, alphabet, 2 + random() % 5));
            const auto filter = KeywordPairFilter::For(keywords);
            ASSERT_TRUE(filter);
            const std::string text = draw(random, alphabet, length);
            const std::uint64_t all = (std::uint64_t { 1 } << keywords.size()) - 1;
            for (const auto blocks : { KeywordPairFilter::Blocks::Narrow, KeywordPairFilter::Blocks::Widest })
                EXPECT_EQ(filter->FoundIn(text, keywords, all, blocks), eachAlone(keywords, text)) << text;
        }
    }
}

// Such sets take the skip search: a ninth pair has no place in the blocks' tests, and
// very long keywords are skipped past as fast as blocks test more than a few pairs.
TEST(KeywordPairFilter, LeavesSetsOfManyPairsOrOfVeryLongKeywordsWithMoreThanAFew)
{
    using ByteSearch::KeywordPairFilter;
    EXPECT_FALSE(KeywordPairFilter::For({ "A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "I9" }));
    EXPECT_TRUE(KeywordPairFilter::For({ "A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "H8I9" }));
    EXPECT_TRUE(KeywordPairFilter::For({ "WSCRIPT.SCRIPTFULLNAME", "FORMAT C:\\" }));
    const std::string padding(KeywordPairFilter::SkipSearchFrom, ' ');
    EXPECT_TRUE(KeywordPairFilter::For({ padding + "A1", padding + "B2", padding + "C3", padding + "D4" }));
    EXPECT_FALSE(KeywordPairFilter::For({ padding + "A1", padding + "B2", padding + "C3", padding + "D4", padding + "E5" }));
}
