#pragma once
// Which rows of the entry-point table could match a text at all. A wildcard row can only
// match where its anchor occurs, and a substring row is its own anchor, so one pass over
// the text for every anchor spares trying each row in turn on most programs.
#include "engine/pe/EntryPointTable.h"
#include "platform/bytes/KeywordSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EntryPointPrefilter {
public:
    explicit EntryPointPrefilter(const EntryPointTable& table);

    // Whether the filter was made for a table with these rows.
    bool madeFor(const EntryPointTable& table) const { return m_rows == table.EntryPointSignatures; }
    // Bit i is set when row i may match the text; never clear for a row that does.
    std::uint64_t candidates(std::string_view text) const;

private:
    std::array<std::string, EntryPointRowCount> m_rows;
    // Rows whose anchor is too short to search for are always tried.
    std::uint64_t m_alwaysTried = 0;
    std::vector<std::size_t> m_rowOfKeyword;
    std::optional<ByteSearch::KeywordSet> m_anchors;
};
