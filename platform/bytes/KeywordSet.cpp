// A Horspool search for many keywords at once: a window as long as the shortest keyword
// moves along the text by how far back the pair of bytes at its end occurs in any
// keyword's start; only where a keyword could end there are keywords compared.
#include "platform/bytes/KeywordSet.h"

#include <algorithm>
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
    // Shifts are kept in a byte; a longer window would gain nothing for these texts.
    m_shortest = std::min<std::size_t>(m_shortest, 255);
    if (m_shortest < 2)
        throw std::invalid_argument("keywords are at least two bytes long");
    m_all = m_keywords.size() == 64 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << m_keywords.size()) - 1;
    m_shift.fill(static_cast<std::uint8_t>(m_shortest - 1));
    for (std::size_t k = 0; k < m_keywords.size(); ++k) {
        const auto& word = m_keywords[k];
        for (std::size_t q = 1; q < m_shortest; ++q) {
            auto& shift = m_shift[pairOf(static_cast<unsigned char>(word[q - 1]), static_cast<unsigned char>(word[q]))];
            shift = std::min(shift, static_cast<std::uint8_t>(m_shortest - 1 - q));
        }
        const auto end = pairOf(
            static_cast<unsigned char>(word[m_shortest - 2]), static_cast<unsigned char>(word[m_shortest - 1]));
        m_candidates[end].push_back(static_cast<std::uint8_t>(k));
    }
}

std::uint64_t KeywordSet::FoundIn(std::string_view text) const
{
    std::uint64_t found = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t start = 0; start + m_shortest <= text.size();) {
        const std::size_t pair = pairOf(bytes[start + m_shortest - 2], bytes[start + m_shortest - 1]);
        const std::size_t shift = m_shift[pair];
        if (shift != 0) {
            start += shift;
            continue;
        }
        for (const std::uint8_t k : m_candidates.at(pair)) {
            const auto& word = m_keywords[k];
            if (word.size() <= text.size() - start && std::memcmp(bytes + start, word.data(), word.size()) == 0)
                found |= std::uint64_t { 1 } << k;
        }
        if (found == m_all)
            break;
        ++start;
    }
    return found;
}

} // namespace ByteSearch
