#pragma once
// SHA-1 digest of a text, one byte per UTF-16 unit (its low eight bits), as 40
// lower-case hexadecimal digits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class clsSHA1 {
public:
    std::string SHA1(std::u16string_view sMessage) const;

    // The padded message as big-endian 32-bit words, a whole number of 16-word blocks.
    static std::vector<std::uint32_t> MessageToWords(std::u16string_view text);
};
