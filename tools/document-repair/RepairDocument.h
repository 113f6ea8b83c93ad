#pragma once
// Document repair: a compound document pushed back by bytes in front of it is found by
// its signature and copied from there into a new file beside the damaged one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

namespace RepairDocument {

constexpr std::array<std::uint8_t, 8> Signature { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };
constexpr const char* OutputSuffix = "_repaired_.doc";
constexpr std::size_t DefaultChunk = 1 << 16;

enum class Outcome {
    Repaired,
    NotADocument, // no signature, or no file that could be opened
    ReadFailed, // the file opened but a read failed
    // The repaired file could not be written (any earlier one is kept), or it was put in
    // place but its folder could not be flushed to the disk.
    WriteFailed,
};

struct Result {
    Outcome outcome = Outcome::NotADocument;
    std::string outputPath;
    std::error_code error;
};

// The offset of the first signature in an open file, searched a chunk at a time; the
// chunks overlap by the signature's length less one. ReadFailed is in error when set.
struct Found {
    std::optional<std::int64_t> offset;
    std::error_code error;
};
Found FindSignature(std::int32_t handle, std::size_t chunk = DefaultChunk);

// Writes path + OutputSuffix through a temporary file that replaces it whole.
Result Repair(const std::string& path, std::size_t chunk = DefaultChunk);

} // namespace RepairDocument
