#pragma once
// The first occurrence of each of a few short strings in a stream of any length, read a
// chunk at a time: memory stays at one chunk whatever the stream's size.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ByteSearch {

// Fills the span from the stream's next bytes and returns how many it gave (0 at the end),
// or nullopt when the read failed.
using StreamRead = std::function<std::optional<std::size_t>(std::span<std::uint8_t>)>;

struct StreamHits {
    // Per needle, the 0-based offset of its first occurrence.
    std::vector<std::optional<std::uint64_t>> first;
    bool readFailed = false;
};

// Reads until every needle is found or the stream ends. The chunks overlap by the longest
// needle's length less one, so an occurrence across two chunks is found too.
StreamHits FindFirstInStream(const StreamRead& read, std::span<const std::string_view> needles, std::size_t chunk);

} // namespace ByteSearch
