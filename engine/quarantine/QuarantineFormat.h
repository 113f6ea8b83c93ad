#pragma once
// Quarantine file format: the source's former path as UTF-16LE, then the packed content,
// each container byte as the UTF-16LE unit of its Windows-1252 character. Nothing marks
// where the path ends: its length in units is the number that begins the file's name.
// The path is the file's real path (Drives.h); files of earlier versions hold a
// Windows-form path. A byte of a name that is no UTF-8 is kept as a lone surrogate
// (Utf16.h), so every name the file system takes comes back as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QuarantineFormat {

using Bytes = std::vector<std::uint8_t>;

// The name has room for four digits.
constexpr std::size_t MaxPathUnits = 9999;
constexpr std::string_view Extension = ".Ovqr";
// The longest file name the file systems take, in bytes.
constexpr std::size_t MaxNameBytes = 255;

// The length of a stored path in UTF-16 units.
std::size_t PathUnits(std::string_view path);
// The file's name: a real path's text after its last slash, a Windows-form path's after
// its last backslash.
std::string NameOf(std::string_view path);

// Four digits of the path's length, the file's name, the random part and the extension;
// nullopt for a path that cannot be stored. The name is cut to what fits in a file name,
// and a byte of it that is no UTF-8 becomes '_'.
std::optional<std::string> FileName(std::string_view sourcePath, std::string_view randomPart);
// The number spelt by the first four characters of a quarantine file's name; nullopt unless
// they are four digits naming at least one unit.
std::optional<std::size_t> PathUnitsOfName(std::string_view fileName);

std::optional<Bytes> Encode(std::string_view sourcePath, std::span<const std::uint8_t> container);
// The file's bytes for a piece of the container, appended: what follows Encode of the
// path alone, piece by piece.
void AppendPayload(std::span<const std::uint8_t> container, Bytes& out);
// The container bytes of a piece of the payload (whole units), appended; false for a unit
// that stands for no byte.
bool AppendContainer(std::span<const std::uint8_t> payload, Bytes& out);

// The former path from the first bytes of a file; nullopt when they hold fewer units or no text.
std::optional<std::string> ReadPath(std::span<const std::uint8_t> head, std::size_t units);

enum class DecodeStatus {
    Ok,
    PathMissing, // fewer bytes than the path needs, or units that are no text
    OddLength, // a payload that ends in half a unit
    NotCp1252, // a payload unit that stands for no byte
};

struct Decoded {
    DecodeStatus status = DecodeStatus::PathMissing;
    std::string path;
    Bytes container;
};

Decoded Decode(std::span<const std::uint8_t> file, std::size_t units);

} // namespace QuarantineFormat
