// The "stat" and "maps" lines of /proc.
#include "platform/ProcText.h"

#include <charconv>

namespace platform {

namespace {

    // Splits off the next field of blank-separated text; empty at the end.
    std::string_view nextField(std::string_view& text)
    {
        // Leading blanks are skipped first; text that is empty or all blanks gives an empty field
        // and leaves the text empty, which ends the caller's counting.
        const auto start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            text = {};
            return {};
        }
        text.remove_prefix(start);
        // For the last field, find gives npos, which min turns into the text's size, so the field
        // runs to the end; the blank after a field stays in the text for the next call to skip.
        const auto end = std::min(text.find(' '), text.size());
        const auto field = text.substr(0, end);
        text.remove_prefix(end);
        return field;
    }

    template <typename Number> std::optional<Number> numberOf(std::string_view field, int base = 10)
    {
        Number value {};
        const auto* end = field.data() + field.size();
        const auto [stop, error] = std::from_chars(field.data(), end, value, base);
        // The whole field must be one number: for "12x", from_chars stops before "x" and the field
        // is refused, and an empty field is refused as well.
        if (field.empty() || error != std::errc() || stop != end)
            return std::nullopt;
        return value;
    }

} // namespace

std::optional<ProcStat> ParseProcStat(std::string_view text)
{
    // The short name stands in parentheses and may itself hold ")" or blanks, so the
    // fields are counted from the last ")".
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    ProcStat stat;
    stat.shortName = std::string(text.substr(open + 1, close - open - 1));
    // For "42 (a) b) S 1 ...", rfind finds the ")" after "b", so the short name is "a) b" and the
    // rest starts at " S", which is field 3.
    std::string_view rest = text.substr(close + 1);
    // Fields 3 (state) to 22 (start time); the parent is field 4, the flags field 9.
    for (int number = 3; number <= 22; ++number) {
        const auto field = nextField(rest);
        // Fewer than 22 fields fails the whole line, even when the fields kept here were already
        // read.
        if (field.empty())
            return std::nullopt;
        if (number == 3) {
            if (field.size() != 1)
                return std::nullopt;
            stat.state = field[0];
        } else if (number == 4) {
            const auto parent = numberOf<std::int32_t>(field);
            if (!parent)
                return std::nullopt;
            stat.parentId = *parent;
        } else if (number == 9) {
            const auto flags = numberOf<std::uint32_t>(field);
            if (!flags)
                return std::nullopt;
            stat.flags = *flags;
        } else if (number == 22) {
            const auto start = numberOf<std::uint64_t>(field);
            if (!start)
                return std::nullopt;
            stat.startTime = *start;
        }
    }
    return stat;
}

std::optional<ProcMapping> ParseProcMapping(std::string_view line)
{
    // "start-end perms offset major:minor inode   path"
    const auto range = nextField(line);
    const auto perms = nextField(line);
    const auto offset = nextField(line);
    const auto device = nextField(line);
    const auto inode = numberOf<std::uint64_t>(nextField(line));
    // An inode of 0 marks anonymous memory and the kernel's own areas, which are dropped here;
    // perms needs at least three letters because the third tells whether the mapping is
    // executable.
    if (range.empty() || perms.size() < 3 || offset.empty() || !inode || *inode == 0)
        return std::nullopt;
    const auto colon = device.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    // Device numbers are hex: "fd:01" gives major 253 and minor 1.
    const auto major = numberOf<std::uint32_t>(device.substr(0, colon), 16);
    const auto minor = numberOf<std::uint32_t>(device.substr(colon + 1), 16);
    const auto pathStart = line.find_first_not_of(' ');
    if (!major || !minor || pathStart == std::string_view::npos || line[pathStart] != '/')
        return std::nullopt;
    ProcMapping mapping;
    mapping.deviceMajor = *major;
    mapping.deviceMinor = *minor;
    mapping.inode = *inode;
    mapping.executable = perms[2] == 'x';
    // The path runs to the line's end, so blanks inside it are kept.
    mapping.path = std::string(line.substr(pathStart));
    return mapping;
}

} // namespace platform
