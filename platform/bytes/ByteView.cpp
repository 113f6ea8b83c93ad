// Bounds-checked view over outside bytes: string reads and text conversions.
#include "platform/bytes/ByteView.h"

#include <array>

namespace platform {

namespace {

    // Windows-1252 0x80..0x9F; the five unassigned codes map to themselves as the
    // system's conversion does.
    constexpr std::array<char16_t, 32> kCp1252High = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

    // Decodes UTF-16 units; a lone surrogate becomes U+FFFD so the result is valid UTF-8.
    template <typename Next> std::string decodeUtf16(Next next)
    {
        std::string out;
        std::optional<char16_t> unit = next();
        while (unit) {
            char32_t cp = *unit;
            unit = next();
            if (cp >= 0xD800 && cp <= 0xDBFF && unit && *unit >= 0xDC00 && *unit <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (*unit - 0xDC00);
                unit = next();
            } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                cp = 0xFFFD;
            }
            appendUtf8(out, cp);
        }
        return out;
    }

} // namespace

std::string ByteView::cString(std::size_t offset) const
{
    std::string out;
    for (std::size_t i = offset; i < m_bytes.size() && m_bytes[i] != 0; ++i)
        out.push_back(static_cast<char>(m_bytes[i]));
    return out;
}

std::string ByteView::cString16(std::size_t offset) const
{
    std::size_t at = offset;
    return decodeUtf16([&]() -> std::optional<char16_t> {
        const auto unit = le<std::uint16_t>(at);
        at += 2;
        if (!unit || *unit == 0)
            return std::nullopt;
        return static_cast<char16_t>(*unit);
    });
}

std::optional<std::string> ByteView::utf16(std::size_t offset, std::size_t count) const
{
    if (count > m_bytes.size() / 2 || !holds(offset, count * 2))
        return std::nullopt;
    std::size_t index = 0;
    return decodeUtf16([&]() -> std::optional<char16_t> {
        if (index == count)
            return std::nullopt;
        return static_cast<char16_t>(*le<std::uint16_t>(offset + 2 * index++));
    });
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string ansiToUtf8(const std::string& ansi)
{
    std::string out;
    for (const char c : ansi) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 0x80 && byte < 0xA0)
            appendUtf8(out, kCp1252High[byte - 0x80]);
        else
            appendUtf8(out, byte);
    }
    return out;
}

} // namespace platform
