#pragma once
// Case folding of texts held one character per byte. Only the ASCII letters change, as
// every comparison here is against ASCII names and keywords, whatever the locale. The
// folds are plain selects, which the compiler turns into vector code over long texts.
#include <algorithm>
#include <string>

namespace AsciiCase {

inline char Upper(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return static_cast<char>(static_cast<unsigned char>(byte - 'a') < 26u ? byte - 32 : byte);
}

inline char Lower(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return static_cast<char>(static_cast<unsigned char>(byte - 'A') < 26u ? byte + 32 : byte);
}

inline std::string Upper(std::string text)
{
    std::ranges::transform(text, text.begin(), [](char c) { return Upper(c); });
    return text;
}

inline std::string Lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](char c) { return Lower(c); });
    return text;
}

} // namespace AsciiCase
