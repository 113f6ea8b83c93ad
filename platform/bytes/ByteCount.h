#pragma once
// Counts of bytes by value over long texts. The counts are kept in byte-wide lanes over
// runs short enough not to overflow them, which the compiler turns into vector code
// sixteen bytes at a time; a count kept in a wider integer per byte would not be.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ByteSearch {

// How many bytes of text lie between low and high, both included.
inline std::size_t CountBetween(std::string_view text, unsigned char low, unsigned char high)
{
    constexpr std::size_t Run = 255;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto width = static_cast<unsigned char>(high - low);
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.size(), at + Run);
        std::uint8_t run = 0;
        for (; at < end; ++at)
            run += static_cast<std::uint8_t>(static_cast<unsigned char>(bytes[at] - low) <= width);
        count += run;
    }
    return count;
}

} // namespace ByteSearch
