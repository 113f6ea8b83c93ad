#pragma once
// Byte-for-byte search of a short string inside a byte view.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace ByteSearch {

// 0-based offset of the first occurrence of needle inside bytes.
inline std::optional<std::size_t> Find(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> needle)
{
    const auto found = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    if (needle.empty() || found == bytes.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - bytes.begin());
}

} // namespace ByteSearch
