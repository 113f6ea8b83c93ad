// Quarantine file names and contents, both ways.
#include "engine/quarantine/QuarantineFormat.h"

#include "platform/Drives.h"
#include "platform/bytes/Cp1252.h"
#include "platform/bytes/Utf16.h"

#include <algorithm>
#include <cstdio>

namespace QuarantineFormat {

namespace {

    // The low byte goes first, little-endian: unit 0x00E9 becomes E9 00.
    void putUnit(Bytes& out, char16_t unit)
    {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }

    char16_t unitAt(std::span<const std::uint8_t> bytes, std::size_t index)
    {
        return static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
    }

} // namespace

std::size_t PathUnits(std::string_view path) { return platform::BytesToUtf16(path).size(); }

std::string NameOf(std::string_view path)
{
    // With no separator the whole path is returned; a path ending in a separator gives an empty
    // name.
    const auto separator = path.rfind(platform::IsRealPath(path) ? '/' : '\\');
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::optional<std::string> FileName(std::string_view sourcePath, std::string_view randomPart)
{
    const auto units = PathUnits(sourcePath);
    // The bound of 9999 keeps the count to four digits, so a 37-unit path is written as "0037".
    if (units == 0 || units > MaxPathUnits)
        return std::nullopt;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04zu", units);
    // The room is clamped at zero by min. With an 8-character random part it is 255 - (4 + 8 + 5)
    // = 238 bytes for the name.
    const std::size_t room = MaxNameBytes - std::min(MaxNameBytes, 4 + randomPart.size() + Extension.size());
    // The name only helps a person find the file: its characters are kept as far as they
    // fit, and a byte that is no character becomes '_'.
    std::string name;
    const std::u16string nameUnits = platform::BytesToUtf16(NameOf(sourcePath));
    for (std::size_t i = 0; i < nameUnits.size(); ++i) {
        // A high surrogate followed by another unit is converted with that unit as one character.
        // A unit that converts to no UTF-8 becomes "_".
        const bool pair = nameUnits[i] >= 0xD800 && nameUnits[i] <= 0xDBFF && i + 1 < nameUnits.size();
        const auto character = platform::Utf16ToUtf8(std::u16string_view(nameUnits).substr(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
        const std::string text = character.value_or("_");
        // The name stops at the first character that does not fit, so a multi-byte character is
        // never split.
        if (name.size() + text.size() > room)
            break;
        name += text;
    }
    return std::string(digits) + name + std::string(randomPart) + std::string(Extension);
}

std::optional<std::size_t> PathUnitsOfName(std::string_view fileName)
{
    if (fileName.size() < 4)
        return std::nullopt;
    std::size_t units = 0;
    for (const char digit : fileName.substr(0, 4)) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        units = units * 10 + static_cast<std::size_t>(digit - '0');
    }
    // Any name of four leading digits is accepted, whatever its extension; "0037x" gives 37, and
    // "0000x" gives nullopt.
    return units == 0 ? std::nullopt : std::optional<std::size_t>(units);
}

std::optional<Bytes> Encode(std::string_view sourcePath, std::span<const std::uint8_t> container)
{
    const auto path = platform::BytesToUtf16(sourcePath);
    if (path.empty() || path.size() > MaxPathUnits)
        return std::nullopt;
    Bytes out;
    // Each path unit and each container byte takes two bytes of output.
    out.reserve(2 * (path.size() + container.size()));
    for (const char16_t unit : path)
        putUnit(out, unit);
    AppendPayload(container, out);
    return out;
}

void AppendPayload(std::span<const std::uint8_t> container, Bytes& out)
{
    for (const std::uint8_t byte : container)
        putUnit(out, platform::Cp1252ToUnicode(byte));
}

bool AppendContainer(std::span<const std::uint8_t> payload, Bytes& out)
{
    // An odd trailing byte is ignored here and left to the caller. On a unit with no byte, the
    // bytes already appended stay in out.
    for (std::size_t i = 0; i < payload.size() / 2; ++i) {
        const auto byte = platform::UnicodeToCp1252(unitAt(payload, i));
        if (!byte)
            return false;
        out.push_back(*byte);
    }
    return true;
}

std::optional<std::string> ReadPath(std::span<const std::uint8_t> head, std::size_t units)
{
    // The path needs 2 * units bytes, for example 20 bytes for 10 units; any further bytes are
    // ignored.
    if (units == 0 || units > MaxPathUnits || head.size() / 2 < units)
        return std::nullopt;
    std::u16string path(units, u'\0');
    for (std::size_t i = 0; i < units; ++i)
        path[i] = unitAt(head, i);
    return platform::Utf16ToBytes(path);
}

Decoded Decode(std::span<const std::uint8_t> file, std::size_t units)
{
    Decoded decoded;
    auto path = ReadPath(file, units);
    // The status keeps its default, PathMissing.
    if (!path)
        return decoded;
    decoded.path = std::move(*path);
    const auto payload = file.subspan(2 * units);
    if (payload.size() % 2 != 0) {
        decoded.status = DecodeStatus::OddLength;
        return decoded;
    }
    decoded.container.reserve(payload.size() / 2);
    if (!AppendContainer(payload, decoded.container)) {
        decoded.status = DecodeStatus::NotCp1252;
        // The container is cleared so that no partial content comes back with a failure.
        decoded.container.clear();
        return decoded;
    }
    decoded.status = DecodeStatus::Ok;
    return decoded;
}

} // namespace QuarantineFormat
