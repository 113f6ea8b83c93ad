#pragma once
// A number as upper-case hexadecimal digits without leading zeros, the way the
// checksums and the entry-point texts write bytes and flags.
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr char HexDigits[] = "0123456789ABCDEF";

// Writes the digits to out, which has room for eight, and answers how many there are.
inline std::size_t WriteHexText(char* out, std::uint32_t value)
{
    std::size_t count = 1;
    for (std::uint32_t rest = value >> 4; rest != 0; rest >>= 4)
        ++count;
    for (std::size_t i = count; i-- > 0; value >>= 4)
        out[i] = HexDigits[value & 0xF];
    return count;
}

inline std::string HexText(std::uint32_t value)
{
    char digits[8];
    return std::string(digits, WriteHexText(digits, value));
}
