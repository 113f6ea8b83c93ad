#pragma once
// Checked little-endian reads from a byte view: nothing when the field does not fit.
#include <cstdint>
#include <optional>
#include <span>

namespace LittleEndian {

inline std::optional<std::uint16_t> U16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return std::nullopt;
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::optional<std::uint32_t> U32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    const auto low = U16(bytes, offset);
    const auto high = U16(bytes, offset + 2);
    if (!low || !high)
        return std::nullopt;
    return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
}

} // namespace LittleEndian
