// Streamed search of several needles in overlapping chunks.
#include "platform/bytes/StreamSearch.h"

#include "platform/bytes/ByteSearch.h"

#include <algorithm>

namespace ByteSearch {

// Each pass reads up to chunk bytes after the kept tail, searches the whole window for every
// needle not yet found, then keeps the window's last overlap bytes; left counts the needles still
// missing.
StreamHits FindFirstInStream(const StreamRead& read, std::span<const std::string_view> needles, std::size_t chunk)
{
    StreamHits hits;
    hits.first.resize(needles.size());
    std::size_t longest = 0;
    for (const auto needle : needles)
        longest = std::max(longest, needle.size());
    if (longest == 0 || chunk == 0)
        return hits;
    // With needles of 3 and 5 bytes, overlap is 4, so an occurrence starting in a chunk's last 4
    // bytes is completed in the next window.
    const std::size_t overlap = longest - 1;
    std::vector<std::uint8_t> window(overlap + chunk);
    std::size_t kept = 0; // bytes carried over from the end of the last chunk
    std::uint64_t windowStart = 0; // stream offset of window[0]
    for (std::size_t left = needles.size(); left > 0;) {
        const auto got = read(std::span(window).subspan(kept, chunk));
        if (!got) {
            hits.readFailed = true;
            return hits;
        }
        const std::size_t filled = kept + *got;
        const auto bytes = std::span<const std::uint8_t>(window).first(filled);
        for (std::size_t i = 0; i < needles.size(); ++i) {
            if (hits.first[i])
                continue;
            const auto needle = std::span(reinterpret_cast<const std::uint8_t*>(needles[i].data()), needles[i].size());
            if (const auto at = Find(bytes, needle)) {
                // windowStart turns the window offset into a stream offset.
                hits.first[i] = windowStart + *at;
                --left;
            }
        }
        // A read of zero bytes ends the stream; its window was still searched above.
        if (*got == 0)
            break;
        // A window shorter than overlap is kept whole.
        kept = std::min(filled, overlap);
        std::copy(window.begin() + static_cast<std::ptrdiff_t>(filled - kept),
            window.begin() + static_cast<std::ptrdiff_t>(filled), window.begin());
        windowStart += filled - kept;
    }
    return hits;
}

} // namespace ByteSearch
