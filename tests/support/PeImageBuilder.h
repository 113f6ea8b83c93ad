#pragma once
// Builds small executable images byte by byte for tests: stub header, "PE" header,
// section table and section data, with every field open to forging.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ovtest {

// Name only the fields a test needs ({ .Name = ".data", .Characteristics = ... }); g++ 12 then
// wants -Wno-missing-field-initializers on the test target.
struct PeSection {
    std::string Name; // up to 8 bytes, NUL padded
    std::uint32_t VirtualSize = 0x1000;
    std::uint32_t VirtualAddress = 0x1000;
    std::uint32_t SizeOfRawData = 0x200;
    std::uint32_t PointerToRawData = 0x400;
    std::uint32_t Characteristics = 0x60000020;
    // Written at PointerToRawData; the file grows to hold it.
    std::vector<std::uint8_t> Data;
};

class PeImageBuilder {
public:
    static constexpr std::uint16_t ProgramImage = 0x0102; // 32-bit machine, executable
    static constexpr std::uint16_t DllImage = 0x2102;

    PeImageBuilder& headerOffset(std::int32_t offset);
    PeImageBuilder& characteristics(std::uint16_t value);
    PeImageBuilder& sizeOfOptionalHeader(std::uint16_t value);
    PeImageBuilder& entryPoint(std::uint32_t address);
    // Overrides the section count written in the file header.
    PeImageBuilder& numberOfSections(std::int16_t count);
    PeImageBuilder& addSection(PeSection section);
    // One section holding code at the entry point (the section's first byte).
    PeImageBuilder& entryCode(std::vector<std::uint8_t> code);
    // Bytes written over the image at a 0-based offset after everything else.
    PeImageBuilder& patch(std::uint32_t offset, std::vector<std::uint8_t> bytes);
    // Pads or cuts the image to exactly this size.
    PeImageBuilder& fileSize(std::uint32_t size);

    std::uint32_t sectionTableOffset() const;
    std::vector<std::uint8_t> build() const;

private:
    std::int32_t m_headerOffset = 0x80;
    std::uint16_t m_characteristics = ProgramImage;
    std::uint16_t m_sizeOfOptionalHeader = 224;
    std::uint32_t m_entryPoint = 0x1000;
    bool m_countForged = false;
    std::int16_t m_numberOfSections = 0;
    std::vector<PeSection> m_sections;
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> m_patches;
    bool m_sizeFixed = false;
    std::uint32_t m_fileSize = 0;
};

// Bytes from hex text such as "60 E8 00 1A".
std::vector<std::uint8_t> HexBytes(const std::string& text);

} // namespace ovtest
