// Strict UTF-8 <-> UTF-16.
#include "platform/bytes/Utf16.h"

#include "platform/bytes/ByteView.h"

#include <cstdint>

namespace platform {

namespace {

    bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

    // The code point that starts at `at`, advancing past it; nullopt for anything but the
    // shortest form of a Unicode scalar value.
    std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at)
    {
        const auto lead = static_cast<std::uint8_t>(text[at++]);
        if (lead < 0x80)
            return lead;
        std::size_t extra = 0;
        char32_t cp = 0;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        if (text.size() - at < extra)
            return std::nullopt;
        for (std::size_t i = 0; i < extra; ++i) {
            const auto next = static_cast<std::uint8_t>(text[at++]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < smallest || cp > 0x10FFFF || isSurrogate(cp))
            return std::nullopt;
        return cp;
    }

} // namespace

namespace {

    void appendUnits(std::u16string& out, char32_t cp)
    {
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }

    // A byte that starts no UTF-8 character stands for itself as a lone low surrogate;
    // no UTF-8 text gives one of those, so the escape is never taken for a character.
    constexpr char16_t EscapeBase = 0xDC00;

    std::optional<std::u16string> toUtf16(std::string_view text, bool escapeBytes)
    {
        std::u16string out;
        out.reserve(text.size());
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t start = at;
            const auto cp = nextCodePoint(text, at);
            if (cp) {
                appendUnits(out, *cp);
                continue;
            }
            if (!escapeBytes)
                return std::nullopt;
            at = start + 1;
            out.push_back(static_cast<char16_t>(EscapeBase + static_cast<std::uint8_t>(text[start])));
        }
        return out;
    }

    std::optional<std::string> toUtf8(std::u16string_view text, bool escapedBytes)
    {
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t cp = text[i];
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
            } else if (isSurrogate(cp)) {
                if (!escapedBytes || cp < EscapeBase + 0x80 || cp > EscapeBase + 0xFF)
                    return std::nullopt;
                out.push_back(static_cast<char>(cp - EscapeBase));
                continue;
            }
            appendUtf8(out, cp);
        }
        return out;
    }

} // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) { return toUtf16(text, false); }

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) { return toUtf8(text, false); }

std::u16string BytesToUtf16(std::string_view bytes) { return *toUtf16(bytes, true); }

std::optional<std::string> Utf16ToBytes(std::u16string_view text)
{
    // Escaped bytes that together spell a character (U+DCC3 U+DCA9 is "\xc3\xa9") would come
    // back as that character: no name gives those units, so they are refused too.
    auto bytes = toUtf8(text, true);
    if (bytes && BytesToUtf16(*bytes) != text)
        return std::nullopt;
    return bytes;
}

} // namespace platform
