// Windows-1252 in both directions.
#include "platform/bytes/Cp1252.h"

#include <array>

namespace platform {

namespace {

    // 0x80..0x9F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned and keep their own value.
    constexpr std::array<char16_t, 32> HighRange = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

    constexpr bool sameAsLatin1(char16_t unit) { return unit < 0x80 || (unit >= 0xA0 && unit < 0x100); }

} // namespace

char16_t Cp1252ToUnicode(std::uint8_t byte)
{
    return byte >= 0x80 && byte < 0xA0 ? HighRange[byte - 0x80] : char16_t(byte);
}

std::optional<std::uint8_t> UnicodeToCp1252(char16_t unit)
{
    if (sameAsLatin1(unit))
        return static_cast<std::uint8_t>(unit);
    for (std::size_t i = 0; i < HighRange.size(); ++i) {
        if (HighRange[i] == unit)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace platform
