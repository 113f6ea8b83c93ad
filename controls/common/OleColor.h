#pragma once
// Colour values of control properties: 32 bits, red in the low byte (0x00BBGGRR); with
// the high bit set the low byte names a system colour instead.
#include <cstdint>

using OvColor = std::uint32_t;

namespace OleColor {

inline constexpr OvColor SystemColorFlag = 0x80000000u;

constexpr bool IsSystemColor(OvColor colour) { return (colour & SystemColorFlag) != 0; }
constexpr OvColor SystemColor(std::uint8_t index) { return SystemColorFlag | index; }

// RGB with red in the low byte; channels above 255 count as 255, below 0 as 0.
OvColor Rgb(std::int64_t red, std::int64_t green, std::int64_t blue);

constexpr std::uint8_t RedOf(OvColor c) { return static_cast<std::uint8_t>(c & 0xff); }
constexpr std::uint8_t GreenOf(OvColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xff); }
constexpr std::uint8_t BlueOf(OvColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xff); }

} // namespace OleColor
