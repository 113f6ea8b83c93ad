#pragma once
// Which of a fixed set of keywords occur in a text, found in one pass. A check that asks
// for a dozen keywords would otherwise read the text a dozen times.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ByteSearch {

class KeywordSet {
public:
    // At most 64 keywords, each at least two bytes long.
    explicit KeywordSet(std::vector<std::string> keywords);
    KeywordSet(std::initializer_list<std::string_view> keywords)
        : KeywordSet(std::vector<std::string>(keywords.begin(), keywords.end()))
    {
    }

    // Bit i is set when keyword i occurs in the text.
    std::uint64_t FoundIn(std::string_view text) const;

private:
    // Pairs of bytes by the low six bits of the first and the low seven of the second:
    // distinct for the upper-case letters, digits and punctuation of the texts searched,
    // and small enough a table to stay in the first-level cache. Pairs that share an
    // entry only make shorter moves.
    static constexpr std::size_t PairCount = 8192;
    static std::size_t pairOf(unsigned char first, unsigned char second)
    {
        return static_cast<std::size_t>(first & 0x3F) << 7 | (second & 0x7F);
    }

    std::vector<std::string> m_keywords;
    std::size_t m_shortest = 0;
    std::uint64_t m_all = 0;
    // How far the window may move on, by the pair of bytes at its end.
    std::array<std::uint8_t, PairCount> m_shift {};
    // The keywords whose first `m_shortest` bytes end in a pair of that entry.
    std::unordered_map<std::size_t, std::vector<std::uint8_t>> m_candidates;
};

} // namespace ByteSearch
