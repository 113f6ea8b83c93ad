// Bounds-checked view over outside bytes: string reads and text conversions.
#include "platform/bytes/ByteView.h"

#include "platform/bytes/Cp1252.h"

namespace platform {

namespace {

    // Decodes UTF-16 units; a lone surrogate becomes U+FFFD so the result is valid UTF-8.
    template <typename Next> std::string decodeUtf16(Next next)
    {
        std::string out;
        std::optional<char16_t> unit = next();
        while (unit) {
            char32_t cp = *unit;
            // The next unit is read before this one is judged, so a high surrogate can take it as
            // its pair.
            unit = next();
            if (cp >= 0xD800 && cp <= 0xDBFF && unit && *unit >= 0xDC00 && *unit <= 0xDFFF) {
                // Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600;
                // the largest pair gives 0x10FFFF.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (*unit - 0xDC00);
                unit = next();
            } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                // An unpaired surrogate becomes U+FFFD, and the unit already read after it is
                // decoded on the next turn rather than lost.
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
    // Stops at the first zero byte or the end of the view, so an unterminated string yields the
    // remaining bytes.
    for (std::size_t i = offset; i < m_bytes.size() && m_bytes[i] != 0; ++i)
        out.push_back(static_cast<char>(m_bytes[i]));
    return out;
}

std::string ByteView::cString16(std::size_t offset) const
{
    std::size_t at = offset;
    return decodeUtf16([&]() -> std::optional<char16_t> {
        // An empty result ends the string at a zero unit or where two bytes no longer fit,
        // dropping a lone trailing byte.
        const auto unit = le<std::uint16_t>(at);
        at += 2;
        if (!unit || *unit == 0)
            return std::nullopt;
        return static_cast<char16_t>(*unit);
    });
}

std::optional<std::string> ByteView::utf16(std::size_t offset, std::size_t count) const
{
    // Comparing count with half the size first keeps count * 2 from wrapping before holds sees it.
    if (count > m_bytes.size() / 2 || !holds(offset, count * 2))
        return std::nullopt;
    std::size_t index = 0;
    return decodeUtf16([&]() -> std::optional<char16_t> {
        if (index == count)
            return std::nullopt;
        // The read is not checked here; it relies on the holds check above covering all count
        // units.
        return static_cast<char16_t>(*le<std::uint16_t>(offset + 2 * index++));
    });
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // Example: U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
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
        // Each input byte becomes exactly one code point, so n bytes always decode to n
        // characters.
        appendUtf8(out, Cp1252ToUnicode(static_cast<std::uint8_t>(c)));
    }
    return out;
}

} // namespace platform
