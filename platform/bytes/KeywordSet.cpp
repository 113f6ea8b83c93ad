// A Horspool search for many keywords at once: a window as long as the shortest keyword
// moves along the text by how far back the pair of bytes at its end occurs in any
// keyword's start; only where a keyword could end there are keywords compared.
#include "platform/bytes/KeywordSet.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace ByteSearch {

KeywordSet::KeywordSet(std::vector<std::string> keywords)
    : m_keywords(std::move(keywords))
{
    if (m_keywords.empty() || m_keywords.size() > 64)
        throw std::invalid_argument("a keyword set holds 1 to 64 keywords");
    m_shortest = std::ranges::min(m_keywords, {}, &std::string::size).size();
    // Moves stay below the entries' mark bit; a longer window would gain nothing for these texts.
    m_shortest = std::min<std::size_t>(m_shortest, EndsAKeyword);
    if (m_shortest < 2)
        throw std::invalid_argument("keywords are at least two bytes long");
    m_all = m_keywords.size() == 64 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << m_keywords.size()) - 1;
    const auto pairEndingAt = [](const std::string& word, std::size_t second) {
        return pairOf(static_cast<unsigned char>(word[second - 1]), static_cast<unsigned char>(word[second]));
    };
    m_entries.fill(static_cast<std::uint8_t>(m_shortest - 1));
    for (const auto& word : m_keywords) {
        for (std::size_t q = 1; q + 1 < m_shortest; ++q) {
            auto& entry = m_entries[pairEndingAt(word, q)];
            entry = std::min(entry, static_cast<std::uint8_t>(m_shortest - 1 - q));
        }
    }
    // At most one entry per keyword: the mark bit's companions number enough.
    for (std::size_t k = 0; k < m_keywords.size(); ++k) {
        auto& entry = m_entries[pairEndingAt(m_keywords[k], m_shortest - 1)];
        if (!(entry & EndsAKeyword)) {
            entry = static_cast<std::uint8_t>(EndsAKeyword | m_candidates.size());
            m_candidates.push_back(0);
        }
        m_candidates[entry & ~EndsAKeyword] |= std::uint64_t { 1 } << k;
    }
#if defined(__SSE2__)
    m_pairFilter = KeywordPairFilter::For(m_keywords);
#endif
}

std::uint64_t KeywordSet::FoundIn(std::string_view text) const
{
    if (m_pairFilter)
        return m_pairFilter->FoundIn(text, m_keywords, m_all);
    std::uint64_t found = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (text.size() < m_shortest)
        return found;
    // The pair at the window's end, for each window start up to the last.
    const unsigned char* ends = bytes + m_shortest - 2;
    const std::size_t last = text.size() - m_shortest;
    for (std::size_t start = 0; start <= last;) {
        const std::uint8_t entry = m_entries[pairAt(ends + start)];
        if (!(entry & EndsAKeyword)) {
            start += entry;
            continue;
        }
        // Keywords found already need no second look; a first byte that differs needs no comparison.
        for (std::uint64_t left = m_candidates[entry & ~EndsAKeyword] & ~found; left != 0; left &= left - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(left));
            const auto& word = m_keywords[k];
            if (bytes[start] == static_cast<unsigned char>(word[0]) && word.size() <= text.size() - start
                && std::memcmp(bytes + start, word.data(), word.size()) == 0)
                found |= std::uint64_t { 1 } << k;
        }
        if (found == m_all)
            break;
        ++start;
    }
    return found;
}

} // namespace ByteSearch
