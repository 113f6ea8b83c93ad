#pragma once
// Upper-casing of texts held one character per byte: only the ASCII letters change,
// as the checks compare against ASCII keywords.
#include <algorithm>
#include <string>

inline std::string asciiUpper(std::string text)
{
    std::ranges::transform(text, text.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return text;
}
