// Paths as the headless scanner prints them.
#include "engine/cli/PrintedPath.h"

#include <cwchar>
#include <cwctype>

namespace {

// Gives the letter that follows the backslash in the byte's C escape, or 0 when it has none; the
// caller tests for nonzero, so a NUL byte falls through to the octal path.
char namedEscape(char c)
{
    switch (c) {
    case '\\':
        return '\\';
    case '\n':
        return 'n';
    case '\t':
        return 't';
    case '\r':
        return 'r';
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\v':
        return 'v';
    default:
        return 0;
    }
}

// Each byte becomes a backslash and three octal digits, high bits first: 0x1B gives "\033" and
// 0xFF gives "\377"; three digits suffice because a byte's top digit is at most 3.
void appendOctal(std::string& printed, std::string_view bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        printed += '\\';
        printed += static_cast<char>('0' + (byte >> 6));
        printed += static_cast<char>('0' + ((byte >> 3) & 7));
        printed += static_cast<char>('0' + (byte & 7));
    }
}

} // namespace

std::string PrintedPath(std::string_view path)
{
    std::string printed;
    // Escapes only lengthen the text, so the input's size is a lower bound.
    printed.reserve(path.size());
    std::mbstate_t state {};
    for (std::size_t at = 0; at < path.size();) {
        // Tested at every character start before decoding, so a backslash is doubled even though
        // the locale calls it printable.
        if (const char named = namedEscape(path[at])) {
            printed += '\\';
            printed += named;
            ++at;
            continue;
        }
        wchar_t character = 0;
        // The error results (size_t)-1 and (size_t)-2 both exceed the bytes left, so the single
        // test below catches them along with the NUL result 0.
        const std::size_t length = std::mbrtowc(&character, path.data() + at, path.size() - at, &state);
        if (length == 0 || length > path.size() - at) {
            // A NUL, or a byte that begins no whole character: the decoder starts afresh after it.
            state = {};
            appendOctal(printed, path.substr(at, 1));
            ++at;
            continue;
        }
        const std::string_view bytes = path.substr(at, length);
        // A printable character is copied as its original bytes; any other goes out byte by byte
        // in octal, so U+0085 in UTF-8 prints as "\302\205".
        if (std::iswprint(static_cast<std::wint_t>(character)))
            printed += bytes;
        else
            appendOctal(printed, bytes);
        at += length;
    }
    return printed;
}
