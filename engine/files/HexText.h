#pragma once
// A number as upper-case hexadecimal digits without leading zeros, the way the
// checksums and the entry-point texts write bytes and flags.
#include <cstdint>
#include <string>

inline void AppendHexText(std::string& text, std::uint32_t value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    char buffer[8];
    char* const end = buffer + sizeof buffer;
    char* start = end;
    do {
        *--start = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (start != end)
        text.push_back(*start++);
}

inline std::string HexText(std::uint32_t value)
{
    std::string text;
    AppendHexText(text, value);
    return text;
}
