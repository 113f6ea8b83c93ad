// Entry-point rows narrowed down by one search for all their anchors.
#include "engine/pe/EntryPointPrefilter.h"

#include "engine/pe/basVirus.h"

EntryPointPrefilter::EntryPointPrefilter(const EntryPointTable& table)
    : m_rows(table.EntryPointSignatures)
{
    static_assert(EntryPointRowCount <= 64, "one bit per row");
    std::vector<std::string> keywords;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        // A row without wildcards is searched for whole, which its anchor then is.
        const std::string_view anchor = basVirus::PatternAnchor(m_rows[row]);
        if (anchor.size() < 2) {
            m_alwaysTried |= std::uint64_t { 1 } << row;
            continue;
        }
        keywords.emplace_back(anchor);
        m_rowOfKeyword.push_back(row);
    }
    if (!keywords.empty())
        m_anchors.emplace(std::move(keywords));
}

std::uint64_t EntryPointPrefilter::candidates(std::string_view text) const
{
    std::uint64_t rows = m_alwaysTried;
    if (!m_anchors)
        return rows;
    const std::uint64_t found = m_anchors->FoundIn(text);
    for (std::size_t k = 0; k < m_rowOfKeyword.size(); ++k) {
        if (found & (std::uint64_t { 1 } << k))
            rows |= std::uint64_t { 1 } << m_rowOfKeyword[k];
    }
    return rows;
}
