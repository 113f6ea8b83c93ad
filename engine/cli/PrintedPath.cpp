// Paths as the headless scanner prints them.
#include "engine/cli/PrintedPath.h"

namespace {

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

} // namespace

std::string PrintedPath(std::string_view path)
{
    std::string printed;
    printed.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (const char named = namedEscape(c)) {
            printed += '\\';
            printed += named;
        } else if (byte < 0x20 || byte == 0x7f) {
            printed += '\\';
            printed += static_cast<char>('0' + (byte >> 6));
            printed += static_cast<char>('0' + ((byte >> 3) & 7));
            printed += static_cast<char>('0' + (byte & 7));
        } else {
            printed += c;
        }
    }
    return printed;
}
