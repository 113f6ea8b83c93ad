// Layout of the executable-image headers: the section-table reader.
#include "engine/pe/PeHeaders.h"

#include "engine/pe/LittleEndian.h"

namespace PeHeaders {

// Decodes the section table straight from file bytes. ReadSectionTable fetches all count headers
// in one read and splits it into 40-byte entries, each giving its name, sizes, address and
// characteristics as little-endian fields. BeginsWith is the two-byte signature test that the
// header readers use for "MZ" and "PE".
bool BeginsWith(std::span<const std::uint8_t> bytes, char first, char second)
{
    return bytes.size() >= 2 && bytes[0] == static_cast<std::uint8_t>(first)
        && bytes[1] == static_cast<std::uint8_t>(second);
}

std::optional<std::vector<SectionHeader>> ReadSectionTable(
    const ImageBytes& file, std::int64_t offset, std::int32_t count)
{
    if (count <= 0)
        return std::nullopt;
    // The product is taken in 64 bits so a large count cannot overflow; e.g. 3 sections need 120
    // bytes.
    const std::int64_t length = std::int64_t { count } * SectionHeaderSize;
    const ByteBuffer table = file.ReadAt(offset + 1, length);
    // A table cut off by the file's end, or a failed read, gives no table instead of one read in
    // part.
    if (static_cast<std::int64_t>(table.size()) != length)
        return std::nullopt;
    std::vector<SectionHeader> headers(static_cast<std::size_t>(count));
    const std::span<const std::uint8_t> view(table);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const auto entry = view.subspan(i * SectionHeaderSize, SectionHeaderSize);
        SectionHeader& header = headers[i];
        header.Name.assign(entry.begin(), entry.begin() + 8);
        // The defaults are never used, since every entry is a full 40 bytes and the last field
        // ends at byte 40; bytes 24 to 35 are skipped.
        header.VirtualSize = LittleEndian::U32(entry, 8).value_or(0);
        header.VirtualAddress = LittleEndian::U32(entry, 12).value_or(0);
        header.SizeOfRawData = LittleEndian::U32(entry, 16).value_or(0);
        header.PointerToRawData = LittleEndian::U32(entry, 20).value_or(0);
        header.Characteristics = LittleEndian::U32(entry, 36).value_or(0);
    }
    return headers;
}

} // namespace PeHeaders
