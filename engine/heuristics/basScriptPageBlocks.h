#pragma once
// What the web-page check asks of a page, found in one pass over the page read in pieces:
// its first embedded script block, as much of it as the script check reads, and whether
// the page opens the mail file. Memory stays bounded by a piece and a script window
// whatever the page's size.
#include "platform/bytes/UninitialisedAllocator.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace basScript {

class PageBlockFinder {
public:
    // The next piece of the page, upper-cased as the markers are. Pieces may cut a
    // marker anywhere.
    void feed(std::string_view piece);
    // After the last piece: a block without its closing marker runs to the page's end.
    void finish();
    // Nothing that a later piece holds can change the answers below.
    bool settled() const;

    bool mailOpenerFound() const { return m_mailOpenerFound; }
    // The text of the first block of the preferred form (the first form wherever it
    // stands, else the second) as the script check's text window takes it: whole when it
    // has at most the window's size, else its first and last half-window. nullopt when the
    // page holds no opening marker. Only after finish().
    std::optional<std::string> scriptWindow() const;

private:
    // The first block of one form.
    struct Block {
        bool opened = false;
        bool closed = false;
        std::uint64_t bodyStart = 0;
        // The body's bytes from bodyStart up to here are taken in.
        std::uint64_t takenUpTo = 0;
        std::uint64_t length = 0;
        // The first window's worth of the body, and its last half-window (kept as up to
        // two half-windows and cut back, so that taking bytes in costs no reallocation).
        std::string head;
        std::string tail;

        void take(std::string_view bytes);
    };

    void search(bool atEnd);
    // The block whose text the check gets, when the page has one.
    const Block* chosen() const;

    // The last piece, after the end of the piece before kept for markers that straddle two.
    std::vector<char, UninitialisedAllocator<char>> m_window;
    std::uint64_t m_windowStart = 0;
    std::array<Block, 2> m_blocks;
    bool m_mailOpenerFound = false;
};

} // namespace basScript
