// Builds small executable images byte by byte for tests.
#include "tests/support/PeImageBuilder.h"

#include <algorithm>
#include <sstream>

namespace ovtest {

namespace {

    void Put(std::vector<std::uint8_t>& image, std::uint32_t offset, std::span<const std::uint8_t> bytes)
    {
        if (image.size() < offset + bytes.size())
            image.resize(offset + bytes.size(), 0);
        std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
    }

    void PutLe(std::vector<std::uint8_t>& image, std::uint32_t offset, std::uint32_t value, int width)
    {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < width; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        Put(image, offset, bytes);
    }

} // namespace

PeImageBuilder& PeImageBuilder::headerOffset(std::int32_t offset)
{
    m_headerOffset = offset;
    return *this;
}

PeImageBuilder& PeImageBuilder::characteristics(std::uint16_t value)
{
    m_characteristics = value;
    return *this;
}

PeImageBuilder& PeImageBuilder::sizeOfOptionalHeader(std::uint16_t value)
{
    m_sizeOfOptionalHeader = value;
    return *this;
}

PeImageBuilder& PeImageBuilder::entryPoint(std::uint32_t address)
{
    m_entryPoint = address;
    return *this;
}

PeImageBuilder& PeImageBuilder::numberOfSections(std::int16_t count)
{
    m_countForged = true;
    m_numberOfSections = count;
    return *this;
}

PeImageBuilder& PeImageBuilder::addSection(PeSection section)
{
    m_sections.push_back(std::move(section));
    return *this;
}

PeImageBuilder& PeImageBuilder::entryCode(std::vector<std::uint8_t> code)
{
    PeSection text { .Name = ".text", .Data = std::move(code) };
    m_entryPoint = text.VirtualAddress;
    return addSection(std::move(text));
}

PeImageBuilder& PeImageBuilder::patch(std::uint32_t offset, std::vector<std::uint8_t> bytes)
{
    m_patches.emplace_back(offset, std::move(bytes));
    return *this;
}

PeImageBuilder& PeImageBuilder::fileSize(std::uint32_t size)
{
    m_sizeFixed = true;
    m_fileSize = size;
    return *this;
}

std::uint32_t PeImageBuilder::sectionTableOffset() const { return static_cast<std::uint32_t>(m_headerOffset) + 248; }

std::vector<std::uint8_t> PeImageBuilder::build() const
{
    std::vector<std::uint8_t> image(64, 0);
    image[0] = 'M';
    image[1] = 'Z';
    PutLe(image, 60, static_cast<std::uint32_t>(m_headerOffset), 4);
    if (m_headerOffset >= 64) {
        const std::uint32_t pe = static_cast<std::uint32_t>(m_headerOffset);
        Put(image, pe, std::vector<std::uint8_t> { 'P', 'E', 0, 0 });
        PutLe(image, pe + 4, 0x014C, 2);
        const auto count = m_countForged ? m_numberOfSections : static_cast<std::int16_t>(m_sections.size());
        PutLe(image, pe + 6, static_cast<std::uint16_t>(count), 2);
        PutLe(image, pe + 20, m_sizeOfOptionalHeader, 2);
        PutLe(image, pe + 22, m_characteristics, 2);
        PutLe(image, pe + 24, 0x010B, 2);
        PutLe(image, pe + 40, m_entryPoint, 4);
        std::uint32_t entry = sectionTableOffset();
        for (const PeSection& section : m_sections) {
            std::vector<std::uint8_t> name(8, 0);
            std::copy_n(section.Name.begin(), std::min<std::size_t>(8, section.Name.size()), name.begin());
            Put(image, entry, name);
            PutLe(image, entry + 8, section.VirtualSize, 4);
            PutLe(image, entry + 12, section.VirtualAddress, 4);
            PutLe(image, entry + 16, section.SizeOfRawData, 4);
            PutLe(image, entry + 20, section.PointerToRawData, 4);
            PutLe(image, entry + 36, section.Characteristics, 4);
            entry += 40;
        }
        for (const PeSection& section : m_sections) {
            if (!section.Data.empty())
                Put(image, section.PointerToRawData, section.Data);
        }
    }
    for (const auto& [offset, bytes] : m_patches)
        Put(image, offset, bytes);
    if (m_sizeFixed)
        image.resize(m_fileSize, 0);
    return image;
}

std::vector<std::uint8_t> HexBytes(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    unsigned value = 0;
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

} // namespace ovtest
