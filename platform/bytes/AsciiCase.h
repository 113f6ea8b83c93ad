#pragma once
// Case folding of texts held one character per byte. Only the ASCII letters change, as
// every comparison here is against ASCII names and keywords, whatever the locale. The
// folds are plain selects, which the compiler turns into vector code over long texts.
#include <algorithm>
#include <string>
#include <string_view>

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

// Whether needle occurs in text, letter case aside; an empty needle occurs in every text.
// Compares in place, where folding copies of both first would cost an allocation each.
inline bool ContainsFolded(std::string_view text, std::string_view needle)
{
    const auto sameLetter = [](char a, char b) { return Upper(a) == Upper(b); };
    return needle.empty()
        || std::search(text.begin(), text.end(), needle.begin(), needle.end(), sameLetter) != text.end();
}

} // namespace AsciiCase
