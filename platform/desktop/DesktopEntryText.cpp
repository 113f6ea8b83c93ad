// Quoting for desktop entries, shells and GLib's command-line parser.
#include "platform/desktop/DesktopEntryText.h"

#include <QByteArray>
#include <QStringDecoder>

namespace platform::DesktopEntryText {

// Only these four characters are escaped; anything else, ';' included, passes unchanged.
std::string EscapeValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ExecArgument(std::string_view text)
{
    constexpr std::string_view Reserved = " \t\n\"'\\><~|&;$*?#()`";
    // An empty argument is quoted as "" so that it still counts as one argument.
    const bool quote = text.empty() || text.find_first_of(Reserved) != std::string_view::npos;
    std::string argument = quote ? "\"" : "";
    for (char c : text) {
        // Each of these four characters is also in Reserved, so the backslash is only ever added
        // inside quotes.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            argument += '\\';
        argument += c;
        if (c == '%')
            argument += '%';
    }
    if (quote)
        argument += '"';
    // The escaping is applied twice: once to quote the argument, then again for the string value.
    // So one '\' in a path ends up as four in the file.
    return EscapeValue(argument);
}

std::string ExecLine(std::string_view program, std::initializer_list<std::string_view> arguments)
{
    // For "/opt/a%b" this writes a /bin/sh -c line with the quoted fixed script, then the unquoted
    // "/opt/a%%b" as $0. A program without '%' is written directly.
    std::string line = program.find('%') == std::string_view::npos
        ? ExecArgument(program)
        : "/bin/sh -c " + ExecArgument("exec \"$0\" \"$@\"") + " " + ExecArgument(program);
    for (std::string_view argument : arguments) {
        line += ' ';
        line += argument;
    }
    return line;
}

std::string PercentDoubled(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

std::string ShellWord(std::string_view text)
{
    // The word is quoted even when empty, giving '', so it stays one word.
    std::string word = "'";
    for (char c : text) {
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    word += '\'';
    return word;
}

bool IsUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    // NUL is rejected too, as it cannot stand in a desktop entry or a path.
    return !decoder.hasError() && text.find('\0') == std::string_view::npos;
}

} // namespace platform::DesktopEntryText
