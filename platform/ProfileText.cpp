// Line by line over the text; nothing is kept but the places of the lines that matter.
#include "platform/ProfileText.h"

#include "platform/bytes/AsciiCase.h"

#include <algorithm>

namespace platform::ProfileText {

namespace {

    constexpr std::string_view Blanks = " \t";

    std::string_view Trimmed(std::string_view text)
    {
        const auto first = text.find_first_not_of(Blanks);
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    }

    bool SameName(std::string_view a, std::string_view b)
    {
        return a.size() == b.size()
            && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiCase::Lower(x) == AsciiCase::Lower(y); });
    }

    struct Line {
        std::size_t begin; // offset of the line's first byte
        std::size_t end; // offset past its content, before the line end
        std::size_t next; // offset of the next line
    };

    Line LineAt(std::string_view text, std::size_t begin)
    {
        // A line ends at "\r", "\n" or "\r\n": for "a\r\nb" at 0, end is 1 and next is 3. A last
        // line without an end gets the text's size as next.
        auto end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos)
            return { begin, text.size(), text.size() };
        std::size_t next = end + 1;
        if (text[end] == '\r' && next < text.size() && text[next] == '\n')
            ++next;
        return { begin, end, next };
    }

    // The name of a section header line, or nullopt for any other line.
    std::optional<std::string_view> SectionName(std::string_view content)
    {
        const auto trimmed = Trimmed(content);
        if (!trimmed.starts_with('['))
            return std::nullopt;
        const auto close = trimmed.find(']');
        // For " [ Main ] " the name is "Main"; a header with no "]" takes the rest of the line as
        // its name.
        return Trimmed(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }

    // The key of a "key=value" line, or nullopt.
    std::optional<std::string_view> KeyName(std::string_view content)
    {
        // The key ends at the first "=", so a value may hold "=" of its own.
        const auto equals = content.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        return Trimmed(content.substr(0, equals));
    }

    // Where a key stands inside the first section of the name.
    struct Place {
        bool sectionFound = false;
        std::optional<Line> keyLine;
        std::size_t sectionEnd = 0; // past the section's last line that is not blank
    };

    Place Find(std::string_view text, std::string_view section, std::string_view key)
    {
        Place place;
        bool inside = false;
        for (std::size_t at = 0; at < text.size();) {
            const Line line = LineAt(text, at);
            const auto content = text.substr(line.begin, line.end - line.begin);
            at = line.next;
            if (const auto name = SectionName(content)) {
                // The first section of a matching name ends at the next header, and a later
                // section of the same name is not searched.
                if (inside)
                    break;
                inside = SameName(*name, section);
                if (inside) {
                    place.sectionFound = true;
                    // sectionEnd starts past the header itself, so a new key goes right under the
                    // header of an empty section.
                    place.sectionEnd = line.next;
                }
                continue;
            }
            if (!inside)
                continue;
            // Blank lines do not move sectionEnd, so a key added to a section lands before the
            // blank lines that part it from the next one.
            if (!Trimmed(content).empty())
                place.sectionEnd = line.next;
            const auto name = KeyName(content);
            if (name && SameName(*name, key)) {
                place.keyLine = line;
                break;
            }
        }
        return place;
    }

    std::string_view Unquoted(std::string_view value)
    {
        // Only a pair of matching quotes is removed: "\"x\"" gives x, while "\"x'" stays as it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            return value.substr(1, value.size() - 2);
        return value;
    }

    bool HasLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

std::optional<std::string> Value(std::string_view text, std::string_view section, std::string_view key)
{
    const Place place = Find(text, Trimmed(section), Trimmed(key));
    if (!place.keyLine)
        return std::nullopt;
    const auto content = text.substr(place.keyLine->begin, place.keyLine->end - place.keyLine->begin);
    // The "=" is there because KeyName matched this line; the value is trimmed, then unquoted.
    return std::string(Unquoted(Trimmed(content.substr(content.find('=') + 1))));
}

std::optional<std::string> WithValue(
    std::string_view text, std::string_view section, std::string_view key, std::string_view value)
{
    section = Trimmed(section);
    key = Trimmed(key);
    // Each refused case would not read back: a line end would split the line, "]" would end the
    // header early, "=" in the key would move the split, and a key starting with "[" would read as
    // a header.
    if (section.empty() || key.empty() || HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value)
        || section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos
        || key.starts_with('['))
        return std::nullopt;
    const std::string line = std::string(key) + "=" + std::string(value);
    const Place place = Find(text, section, key);
    std::string result(text);
    if (place.keyLine)
        return result.replace(place.keyLine->begin, place.keyLine->end - place.keyLine->begin, line);
    if (place.sectionFound) {
        // The section's last line may be the text's last, without a line end.
        const bool ended = place.sectionEnd > 0 && (text[place.sectionEnd - 1] == '\n' || text[place.sectionEnd - 1] == '\r');
        // For "[S]\r\na=1", sectionEnd is the text's size and the byte before it is "1", so "\r\n"
        // is put before the new line.
        return result.insert(place.sectionEnd, (ended ? "" : "\r\n") + line + "\r\n");
    }
    if (!result.empty() && result.back() != '\n' && result.back() != '\r')
        result += "\r\n";
    // A missing section is appended at the end with "\r\n" after each line, so "" becomes
    // "[S]\r\nk=v\r\n".
    return result + "[" + std::string(section) + "]\r\n" + line + "\r\n";
}

} // namespace platform::ProfileText
