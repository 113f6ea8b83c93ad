// The keyword search by uncommon pairs of bytes, a block of text positions at a time.
#include "platform/bytes/KeywordPairFilter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ByteSearch {

namespace {

    // How often a byte turns up in the texts searched, roughly: blanks, letters by their
    // frequency in English words (either case, as scripts are upper-cased), the padding
    // bytes of binary data; digits and punctuation seldom.
    unsigned commonness(unsigned char byte)
    {
        constexpr std::string_view LettersByFrequency = "ZQJXKVBYWGPFMUCDLHRSNIOATE";
        const unsigned char upper = byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
        if (const auto rank = LettersByFrequency.find(static_cast<char>(upper)); rank != std::string_view::npos)
            return 4 + static_cast<unsigned>(rank);
        if (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == 0 || byte == 0xFF)
            return 40;
        // Markup, its comments, and the punctuation of program text.
        if (std::string_view("<>=\"'/().,;&!-").find(static_cast<char>(byte)) != std::string_view::npos)
            return 12;
        return byte >= '0' && byte <= '9' ? 3 : 2;
    }

    // Bytes compared at once: the compilers' vector types, so that one text of the search
    // serves both widths.
    template <std::size_t Width> struct BlockOf;
    template <> struct BlockOf<16> {
        typedef signed char Type __attribute__((vector_size(16)));
    };
    template <> struct BlockOf<32> {
        typedef signed char Type __attribute__((vector_size(32)));
    };

} // namespace

std::optional<KeywordPairFilter> KeywordPairFilter::For(const std::vector<std::string>& keywords)
{
    // The skip search moves almost as far as the shortest keyword is long: from about
    // SkipSearchFrom bytes on it is as fast as blocks that test MaxPairs.
    const bool allLong
        = std::ranges::none_of(keywords, [](const std::string& word) { return word.size() < SkipSearchFrom; });
    KeywordPairFilter filter;
    constexpr std::size_t Unplaced = std::string::npos;
    filter.m_offsets.assign(keywords.size(), Unplaced);
    const auto unplaced = [&](std::size_t k) { return filter.m_offsets[k] == Unplaced; };
    // Greedily, the pair with the least commonness per keyword it would serve: every
    // pair costs the same per block, so a pair that several keywords hold is worth more.
    while (std::ranges::any_of(filter.m_offsets, [](std::size_t offset) { return offset == Unplaced; })) {
        std::string_view best;
        std::size_t bestCost = 0;
        std::size_t bestServed = 1;
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            for (std::size_t at = 0; unplaced(k) && at + 1 < keywords[k].size(); ++at) {
                const std::string_view pair = std::string_view(keywords[k]).substr(at, 2);
                std::size_t served = 0;
                for (std::size_t other = 0; other < keywords.size(); ++other)
                    served += unplaced(other) && keywords[other].find(pair) != std::string::npos;
                const std::size_t cost
                    = commonness(static_cast<unsigned char>(pair[0])) * commonness(static_cast<unsigned char>(pair[1]));
                if (best.empty() || cost * bestServed < bestCost * served) {
                    best = pair;
                    bestCost = cost;
                    bestServed = served;
                }
            }
        }
        if (filter.m_pairCount == (allLong ? FewPairs : MaxPairs))
            return std::nullopt;
        Pair& pair = filter.m_pairs[filter.m_pairCount++];
        pair.first = static_cast<unsigned char>(best[0]);
        pair.second = static_cast<unsigned char>(best[1]);
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            if (const std::size_t at = keywords[k].find(best); unplaced(k) && at != std::string::npos) {
                filter.m_offsets[k] = at;
                pair.keywords |= std::uint64_t { 1 } << k;
            }
        }
    }
    std::fill(filter.m_pairs.begin() + static_cast<std::ptrdiff_t>(filter.m_pairCount), filter.m_pairs.end(),
        filter.m_pairs[filter.m_pairCount - 1]);
    return filter;
}

std::uint64_t KeywordPairFilter::verifyAt(const unsigned char* bytes, std::size_t size, std::size_t at,
    const std::vector<std::string>& keywords, std::uint64_t found) const
{
    for (std::size_t p = 0; p < m_pairCount; ++p) {
        const Pair& pair = m_pairs[p];
        if (bytes[at] != pair.first || bytes[at + 1] != pair.second)
            continue;
        for (std::uint64_t left = pair.keywords & ~found; left != 0; left &= left - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(left));
            const std::string& word = keywords[k];
            if (m_offsets[k] <= at && word.size() <= size - (at - m_offsets[k])
                && std::memcmp(bytes + at - m_offsets[k], word.data(), word.size()) == 0)
                found |= std::uint64_t { 1 } << k;
        }
    }
    return found;
}

// Kept inline so that the wide search compiles it with the wide instructions.
template <std::size_t Width, std::size_t Pairs>
[[gnu::always_inline]] inline std::uint64_t KeywordPairFilter::search(
    const unsigned char* bytes, std::size_t size, const std::vector<std::string>& keywords, std::uint64_t all) const
{
    using Block = typename BlockOf<Width>::Type;
    Block firsts[Pairs];
    Block seconds[Pairs];
    for (std::size_t p = 0; p < Pairs; ++p) {
        firsts[p] = Block {} + static_cast<signed char>(m_pairs[p].first);
        seconds[p] = Block {} + static_cast<signed char>(m_pairs[p].second);
    }
    std::uint64_t found = 0;
    // A pair starts at each position but the last; a block holds Width of them.
    const std::size_t pairs = size - 1;
    if (pairs < Width) {
        for (std::size_t at = 0; at < pairs && found != all; ++at)
            found = verifyAt(bytes, size, at, keywords, found);
        return found;
    }
    for (std::size_t start = 0; start < pairs; start += Width) {
        // The last block ends with the last pair and may test some of them twice.
        start = std::min(start, pairs - Width);
        Block firstBytes;
        Block secondBytes;
        std::memcpy(&firstBytes, bytes + start, Width);
        std::memcpy(&secondBytes, bytes + start + 1, Width);
        Block hits {};
        for (std::size_t p = 0; p < Pairs; ++p)
            hits |= (firstBytes == firsts[p]) & (secondBytes == seconds[p]);
        std::array<std::uint64_t, Width / 8> words;
        std::memcpy(words.data(), &hits, Width);
        if (std::ranges::none_of(words, [](std::uint64_t word) { return word != 0; }))
            continue;
        // A hit is a byte of all ones: one bit of each, numbered in text order.
        for (std::size_t w = 0; w < words.size(); ++w) {
            std::uint64_t left = words[w] & 0x0101010101010101;
            if constexpr (std::endian::native == std::endian::big)
                left = __builtin_bswap64(left);
            for (; left != 0; left &= left - 1) {
                const auto byte = static_cast<std::size_t>(std::countr_zero(left) / 8);
                found = verifyAt(bytes, size, start + 8 * w + byte, keywords, found);
            }
        }
        if (found == all)
            break;
    }
    return found;
}

// A block costs a few instructions per pair it tests: blocks test 2, FewPairs or MaxPairs.
template <std::size_t Width>
[[gnu::always_inline]] inline std::uint64_t KeywordPairFilter::searchBlocks(
    const unsigned char* bytes, std::size_t size, const std::vector<std::string>& keywords, std::uint64_t all) const
{
    if (m_pairCount <= 2)
        return search<Width, 2>(bytes, size, keywords, all);
    if (m_pairCount <= FewPairs)
        return search<Width, FewPairs>(bytes, size, keywords, all);
    return search<Width, MaxPairs>(bytes, size, keywords, all);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] std::uint64_t KeywordPairFilter::searchWide(
    const unsigned char* bytes, std::size_t size, const std::vector<std::string>& keywords, std::uint64_t all) const
{
    return searchBlocks<32>(bytes, size, keywords, all);
}
#endif

std::uint64_t KeywordPairFilter::FoundIn(std::string_view text, const std::vector<std::string>& keywords,
    std::uint64_t all, [[maybe_unused]] Blocks blocks) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (text.size() < 2)
        return 0;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide && blocks == Blocks::Widest)
        return searchWide(bytes, text.size(), keywords, all);
#endif
    return searchBlocks<16>(bytes, text.size(), keywords, all);
}

} // namespace ByteSearch
