#pragma once
// A keyword search that looks, at a whole block of text positions at once, for one
// uncommon pair of adjacent bytes from each keyword, and compares keywords only where
// such a pair stands. On text a byte-pair skip search moves a few bytes per dependent
// table load; a block of 16 or 32 positions costs a handful of vector comparisons per
// pair, and ordinary text rarely holds an uncommon pair.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ByteSearch {

class KeywordPairFilter {
public:
    // More pairs than this would cost more per block than the skip search costs.
    static constexpr std::size_t MaxPairs = 8;
    // Blocks test 2 pairs, this many or MaxPairs.
    static constexpr std::size_t FewPairs = 4;
    // Sets whose keywords are all this long are left to the skip search unless they need
    // at most FewPairs pairs.
    static constexpr std::size_t SkipSearchFrom = 32;

    // Nothing when the keywords (each at least two bytes long) need more than MaxPairs
    // pairs, or more than FewPairs where they are all long enough for the skip search.
    static std::optional<KeywordPairFilter> For(const std::vector<std::string>& keywords);

    // The widest blocks the processor compares at once, or the 16 bytes every x86-64 and
    // vector-capable processor compares, which machines without wider vectors take.
    enum class Blocks { Widest, Narrow };

    // Bit k is set when keywords[k] occurs in the text; stops once all of `all` are found.
    std::uint64_t FoundIn(std::string_view text, const std::vector<std::string>& keywords, std::uint64_t all,
        Blocks blocks = Blocks::Widest) const;

private:
    struct Pair {
        unsigned char first = 0;
        unsigned char second = 0;
        // The keywords that hold this pair, at their m_offsets.
        std::uint64_t keywords = 0;
    };

    template <std::size_t Width>
    std::uint64_t searchBlocks(const unsigned char* bytes, std::size_t size, const std::vector<std::string>& keywords,
        std::uint64_t all) const;
    template <std::size_t Width, std::size_t Pairs>
    std::uint64_t search(const unsigned char* bytes, std::size_t size, const std::vector<std::string>& keywords,
        std::uint64_t all) const;
    std::uint64_t searchWide(const unsigned char* bytes, std::size_t size, const std::vector<std::string>& keywords,
        std::uint64_t all) const;
    // Keywords that start `m_offsets` before `at` where a pair stands there.
    std::uint64_t verifyAt(const unsigned char* bytes, std::size_t size, std::size_t at,
        const std::vector<std::string>& keywords, std::uint64_t found) const;

    // Unused places repeat the last pair, so that a block tests 2, FewPairs or MaxPairs.
    std::array<Pair, MaxPairs> m_pairs {};
    std::size_t m_pairCount = 0;
    // Where each keyword's pair stands in it.
    std::vector<std::size_t> m_offsets;
};

} // namespace ByteSearch
