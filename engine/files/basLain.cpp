// Path and text helpers of the engine.
#include "engine/files/basLain.h"

#include "engine/files/basFile.h"
#include "platform/FileSystem.h"
#include "platform/SpecialFolders.h"
#include "platform/shelllink/ShellLink.h"

#include <cctype>

namespace basLain {

namespace {

    // The shell fills a 255-character buffer; a path that does not fit leaves no NUL behind.
    constexpr std::size_t ShellBufferChars = 255;

    // Builds the fixed 255-character, NUL-filled buffer the shell would fill. The answer is copied
    // in only when it is shorter than 255, so a NUL always follows it. A longer answer leaves the
    // buffer all NULs, which TrimAtNull turns into the empty text.
    std::string shellBuffer(const std::string& answer)
    {
        std::string buffer(ShellBufferChars, '\0');
        if (answer.size() < ShellBufferChars)
            buffer.replace(0, answer.size(), answer);
        return buffer;
    }

    // Division that rounds toward negative infinity, since C++ division truncates toward zero;
    // callers pass a positive divisor. For floorDiv(-61, 60), -61 / 60 is -1 with remainder -1,
    // and the value is negative, so the result is -2.
    std::int32_t floorDiv(std::int32_t value, std::int32_t by)
    {
        const std::int32_t quotient = value / by;
        return (value % by != 0 && value < 0) ? quotient - 1 : quotient;
    }

    // The matching remainder, in 0..by-1: floorMod(-61, 60) = -61 - (-2 * 60) = 59.
    std::int32_t floorMod(std::int32_t value, std::int32_t by) { return value - floorDiv(value, by) * by; }

    // Format(n, "00"): at least two digits, a minus sign in front of them.
    std::string twoDigits(std::int64_t value)
    {
        // The value is 64-bit, so negating any int32 input cannot overflow: -5 gives "-05", 7
        // gives "07", and 123 stays "123".
        const bool negative = value < 0;
        std::string digits = std::to_string(negative ? -value : value);
        if (digits.size() < 2)
            digits.insert(0, 1, '0');
        return negative ? "-" + digits : digits;
    }

} // namespace

// The empty path becomes "\".
std::string AddBackslash(const std::string& path)
{
    if (!path.empty() && path.back() == '\\')
        return path;
    return path + "\\";
}

std::string GetSpecialFolder(std::int32_t csidl) { return TrimAtNull(shellBuffer(platform::GetSpecialFolder(csidl))); }

// When the answer is empty or too long for the shell buffer, this gives just "\".
std::string GetWindowsFolder() { return AddBackslash(TrimAtNull(shellBuffer(platform::GetWindowsFolder()))); }

std::string TrimAtNull(const std::string& text)
{
    const auto nul = text.find('\0');
    return nul == std::string::npos ? std::string() : text.substr(0, nul);
}

// Minutes are not capped: 3725 gives "62:05", and -61 gives "-02:59" through floorDiv -2 and
// floorMod 59.
std::string FormatMinSec(std::int32_t seconds)
{
    return twoDigits(floorDiv(seconds, 60)) + ":" + twoDigits(floorMod(seconds, 60));
}

// For example, 3,725,500 ms gives s = 3725 and m = 62. Then h = 1 and m is cut to 2, which gives
// "01:02:05". Hours are not capped.
std::string FormatElapsed(std::int32_t milliseconds)
{
    const std::int32_t s = floorDiv(milliseconds, 1000);
    std::int32_t m = floorDiv(s, 60);
    const std::int32_t h = m / 60;
    if (m > 59)
        m %= 60;
    return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(floorMod(s, 60));
}

// The drive letter is kept as written. Each later piece becomes the name StoredName gives for the
// prefix as written up to it, or stays as written when it gives none. Doubled backslashes
// collapse, since empty pieces add nothing.
std::string GetLongPath(const std::string& path)
{
    const bool hasDrive = path.size() >= 2 && path[1] == ':';
    std::string result = hasDrive ? path.substr(0, 2) : std::string();
    // Each prefix ending before a backslash past the drive, then the whole path, gives one name.
    std::size_t from = hasDrive ? 3 : 0;
    // The loop runs with from equal to the size, so an empty last piece after a trailing backslash
    // is still seen.
    while (from <= path.size()) {
        const auto slash = path.find('\\', from);
        const auto end = slash == std::string::npos ? path.size() : slash;
        const std::string written = path.substr(from, end - from);
        if (!written.empty()) {
            result += '\\';
            result += platform::StoredName(path.substr(0, end)).value_or(written);
        } else if (slash == std::string::npos) {
            result += '\\'; // a trailing backslash stays
        }
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return result;
}

std::string GetShortcutTarget(const std::string& shortcutPath, std::int16_t scriptFlag)
{
    // An unreadable or unparsable shortcut falls back to a default-constructed ShellLink.
    const auto link = platform::ParseShellLink(basFile::ReadFileAsText(shortcutPath)).value_or(platform::ShellLink {});
    std::string head = link.Arguments.substr(0, 12);
    for (char& c : head)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The head is upper-cased first, so "//e:vbscript" matches as well.
    if (scriptFlag == -1 && head == "//E:VBSCRIPT")
        return ScriptArgumentTarget(link.Arguments, shortcutPath);
    return link.TargetPath;
}

// With no blank, the whole argument text is taken. Without a double quote anywhere, everything
// after the first blank is kept, blanks included: "//E:VBSCRIPT run.vbs /x" gives "run.vbs /x".
// With a quote, the text is cut at the next blank, and the quotes stay.
std::string ScriptArgumentTarget(const std::string& arguments, const std::string& shortcutPath)
{
    const auto blank = arguments.find(' ');
    const std::size_t start = blank == std::string::npos ? 0 : blank + 1;
    std::string script = arguments.substr(start);
    if (arguments.find('"') != std::string::npos)
        script = script.substr(0, script.find(' '));
    if (script.size() < 2 || script[1] != ':')
        script = basFile::ParentPathOf(shortcutPath) + "\\" + script;
    return script;
}

} // namespace basLain
