// What the web-page check asks of a page, found in one pass over its pieces.
#include "engine/heuristics/basScriptPageBlocks.h"

#include "engine/heuristics/basScript.h"
#include "platform/bytes/AsciiCase.h"
#include "platform/bytes/ByteSearch.h"
#include "platform/bytes/KeywordSet.h"

#include <algorithm>

namespace basScript {

namespace {

    struct ScriptBlockForm {
        std::string_view open;
        std::string_view close;
    };
    // In order of preference.
    constexpr std::array<ScriptBlockForm, 2> ScriptBlockForms = { {
        { "<SCRIPT LANGUAGE=VBSCRIPT><!--", "//--></SCRIPT>" },
        { "<SCRIPT LANGUAGE=\"VBSCRIPT\">", "</SCRIPT>" },
    } };
    constexpr std::string_view MailOpener = "OPEN(\"README.EML";

    constexpr std::size_t LongestMarker = std::max({ ScriptBlockForms[0].open.size(), ScriptBlockForms[0].close.size(),
        ScriptBlockForms[1].open.size(), ScriptBlockForms[1].close.size(), MailOpener.size() });
    // A marker that the end of a piece cuts lies whole in these last bytes and the next piece.
    constexpr std::size_t Carried = LongestMarker - 1;

    // The opening markers and the mail opener, looked for together first: most pages hold
    // none of them, and one pass over the window then settles all three.
    constexpr std::uint64_t MailOpenerWord = std::uint64_t { 1 } << ScriptBlockForms.size();
    const ByteSearch::KeywordSet& openingMarkers()
    {
        static const ByteSearch::KeywordSet markers {
            ScriptBlockForms[0].open,
            ScriptBlockForms[1].open,
            MailOpener,
        };
        return markers;
    }

    constexpr auto WindowWhole = static_cast<std::size_t>(TextWindowWhole);
    constexpr auto WindowHalf = static_cast<std::size_t>(TextWindowHalf);

} // namespace

void PageBlockFinder::Block::take(std::string_view bytes)
{
    length += bytes.size();
    if (head.size() < WindowWhole)
        head.append(bytes.substr(0, WindowWhole - head.size()));
    if (bytes.size() >= WindowHalf) {
        tail.assign(bytes.substr(bytes.size() - WindowHalf));
        return;
    }
    if (tail.size() + bytes.size() > 2 * WindowHalf)
        tail.erase(0, tail.size() - (WindowHalf - bytes.size()));
    tail.append(bytes);
}

void PageBlockFinder::feed(std::string_view piece)
{
    // Upper-cased on the way in, into room that is not cleared first: one pass over the
    // piece's bytes instead of a copy and a second pass over the copy.
    const std::size_t kept = m_window.size();
    m_window.resize(kept + piece.size());
    std::transform(piece.begin(), piece.end(), m_window.begin() + static_cast<std::ptrdiff_t>(kept),
        [](char c) { return AsciiCase::Upper(c); });
    search(false);
    if (m_window.size() > Carried) {
        const std::size_t dropped = m_window.size() - Carried;
        m_window.erase(m_window.begin(), m_window.begin() + static_cast<std::ptrdiff_t>(dropped));
        m_windowStart += dropped;
    }
}

void PageBlockFinder::finish() { search(true); }

void PageBlockFinder::search(bool atEnd)
{
    const std::string_view window(m_window.data(), m_window.size());
    const std::uint64_t windowEnd = m_windowStart + window.size();
    const std::uint64_t present = openingMarkers().FoundIn(window);
    for (std::size_t form = 0; form < m_blocks.size(); ++form) {
        // The first form wins wherever it stands; the second one's text is then not needed.
        if (form > 0 && m_blocks[0].opened)
            break;
        Block& block = m_blocks[form];
        const ScriptBlockForm& markers = ScriptBlockForms[form];
        if (!block.opened) {
            if (!(present & std::uint64_t { 1 } << form))
                continue;
            const std::size_t open = ByteSearch::FindText(window, markers.open);
            if (open == std::string::npos)
                continue;
            block.opened = true;
            block.bodyStart = block.takenUpTo = m_windowStart + open + markers.open.size();
        }
        if (block.closed)
            continue;
        // A closing marker that began before the window lay whole in the piece before and
        // was found there.
        const std::size_t from = static_cast<std::size_t>(std::max(block.bodyStart, m_windowStart) - m_windowStart);
        const std::size_t close = ByteSearch::FindText(window, markers.close, from);
        block.closed = close != std::string::npos;
        // Bytes that may begin a closing marker cut by the piece's end wait for the next piece.
        const std::uint64_t bodyEnd = block.closed ? m_windowStart + close
            : atEnd                                ? windowEnd
                                                   : std::max(block.takenUpTo, windowEnd - (markers.close.size() - 1));
        block.take(window.substr(static_cast<std::size_t>(block.takenUpTo - m_windowStart),
            static_cast<std::size_t>(bodyEnd - block.takenUpTo)));
        block.takenUpTo = bodyEnd;
    }
    if (!m_mailOpenerFound)
        m_mailOpenerFound = (present & MailOpenerWord) != 0;
}

bool PageBlockFinder::settled() const { return m_mailOpenerFound && m_blocks[0].closed; }

const PageBlockFinder::Block* PageBlockFinder::chosen() const
{
    for (const Block& block : m_blocks) {
        if (block.opened)
            return &block;
    }
    return nullptr;
}

std::optional<std::string> PageBlockFinder::scriptWindow() const
{
    const Block* block = chosen();
    if (!block)
        return std::nullopt;
    if (block->length <= WindowWhole)
        return block->head;
    return block->head.substr(0, WindowHalf) + block->tail.substr(block->tail.size() - WindowHalf);
}

} // namespace basScript
