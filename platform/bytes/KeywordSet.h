#pragma once
// Which of a fixed set of keywords occur in a text, found in one pass. A check that asks
// for a dozen keywords would otherwise read the text a dozen times.
#include "platform/bytes/KeywordPairFilter.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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
    // distinct for the upper-case letters, digits and punctuation of the texts searched.
    // The pair is read as one little-endian 16-bit word, masked; the entries that share
    // a second byte fill one cache line, so a text's few distinct bytes keep the table's
    // used part in the first-level cache. Pairs that share an entry only make shorter moves.
    static constexpr std::size_t PairMask = 0x7F3F;
    static constexpr std::size_t PairCount = PairMask + 1;
    static std::size_t pairOf(unsigned char first, unsigned char second)
    {
        return (first | static_cast<std::size_t>(second) << 8) & PairMask;
    }
    static std::size_t pairAt(const unsigned char* bytes)
    {
        std::uint16_t word;
        std::memcpy(&word, bytes, sizeof word);
        if constexpr (std::endian::native == std::endian::big)
            word = static_cast<std::uint16_t>(word << 8 | word >> 8);
        return word & PairMask;
    }
    // An entry with this bit set ends a keyword's first `m_shortest` bytes; its other
    // bits pick the keywords that may end there. Any other entry is how far the window
    // may move on, which is less than this bit.
    static constexpr std::uint8_t EndsAKeyword = 0x80;

    std::vector<std::string> m_keywords;
    std::size_t m_shortest = 0;
    std::uint64_t m_all = 0;
    // By the pair of bytes at the window's end.
    std::array<std::uint8_t, PairCount> m_entries {};
    // Masks of keywords, for the entries that end one.
    std::vector<std::uint64_t> m_candidates;
    // Where the processor compares blocks of bytes at once and the keywords share few
    // pairs, the search that takes their place.
    std::optional<KeywordPairFilter> m_pairFilter;
};

} // namespace ByteSearch
