// File-manager arguments to absolute paths.
#include "platform/desktop/ChosenItems.h"

#include "platform/bytes/AsciiCase.h"
#include "platform/bytes/HexDigit.h"

namespace platform::ChosenItems {

namespace {

    // The first character must be a letter; later ones may also be digits, '+', '-' or '.'. For
    // example, "smb" and "x-y.z" qualify, and "1ab" does not.
    bool isSchemeCharacter(char c, bool first)
    {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    }

    bool looksLikeUri(std::string_view text)
    {
        const auto colon = text.find("://");
        if (colon == 0 || colon == std::string_view::npos)
            return false;
        for (std::size_t i = 0; i < colon; ++i) {
            if (!isSchemeCharacter(text[i], i == 0))
                return false;
        }
        return true;
    }

}

std::optional<std::string> PathOfFileUri(std::string_view uri)
{
    constexpr std::string_view Scheme = "file://";
    if (uri.size() < Scheme.size() || AsciiCase::Lower(std::string(uri.substr(0, Scheme.size()))) != Scheme)
        return std::nullopt;
    std::string_view rest = uri.substr(Scheme.size());
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string host = AsciiCase::Lower(std::string(rest.substr(0, slash)));
    if (!host.empty() && host != "localhost")
        return std::nullopt;
    rest.remove_prefix(slash);
    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A query or fragment is rejected, not stripped, so a literal '?' or '#' must come
        // escaped.
        if (rest[i] == '?' || rest[i] == '#')
            return std::nullopt;
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both hex digits must be there: "%4" at the end or "%zz" gives nothing, and "%2F" gives
        // 2*16+15 = 47, a '/'.
        const auto high = i + 1 < rest.size() ? HexDigitValue(rest[i + 1]) : std::nullopt;
        const auto low = i + 2 < rest.size() ? HexDigitValue(rest[i + 2]) : std::nullopt;
        if (!high || !low)
            return std::nullopt;
        path += static_cast<char>(*high * 16 + *low);
        i += 2;
    }
    // A decoded NUL would cut the path short where the system reads it.
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

std::optional<std::string> AbsolutePath(std::string_view argument, std::string_view workingFolder)
{
    if (argument.empty())
        return std::nullopt;
    // An argument starting with '/' is taken as it is, even when it holds "://".
    if (argument.front() == '/')
        return std::string(argument);
    if (looksLikeUri(argument))
        return PathOfFileUri(argument);
    // A slash is added only when the folder lacks one; an empty working folder turns "a" into
    // "/a".
    std::string path(workingFolder);
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + std::string(argument);
}

} // namespace platform::ChosenItems
