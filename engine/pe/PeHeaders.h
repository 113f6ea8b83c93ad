#pragma once
// Layout of the executable-image headers as the checks read them: the stub header,
// the file header behind the "PE" signature and the 40-byte section headers.
#include "engine/pe/ImageBytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace PeHeaders {

constexpr std::int32_t StubSize = 64;
constexpr std::size_t HeaderOffsetField = 60;
// Signature, file header and a 224-byte optional header; sections always follow it.
constexpr std::int32_t ImageHeaderSize = 248;
constexpr std::size_t NumberOfSectionsField = 4 + 2;
constexpr std::size_t SizeOfOptionalHeaderField = 4 + 16;
constexpr std::size_t CharacteristicsField = 4 + 18;
constexpr std::size_t EntryPointField = 4 + 20 + 16;
constexpr std::int32_t SectionHeaderSize = 40;

constexpr std::uint16_t Machine32Bit = 0x0100;
constexpr std::uint16_t ExecutableImage = 0x0002;
constexpr std::uint16_t SystemFile = 0x1000;
constexpr std::uint16_t Dll = 0x2000;

struct SectionHeader {
    std::string Name; // the 8 name bytes, NULs kept
    std::uint32_t VirtualSize = 0;
    std::uint32_t VirtualAddress = 0;
    std::uint32_t SizeOfRawData = 0;
    std::uint32_t PointerToRawData = 0;
    std::uint32_t Characteristics = 0;
};

bool BeginsWith(std::span<const std::uint8_t> bytes, char first, char second);
// The table of count headers at the 0-based offset; nothing unless every header is in the file.
std::optional<std::vector<SectionHeader>> ReadSectionTable(
    const ImageBytes& file, std::int64_t offset, std::int32_t count);

} // namespace PeHeaders
