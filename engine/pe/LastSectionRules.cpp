// The Tanatos and Alman rules over the last section's data.
#include "engine/pe/LastSectionRules.h"

#include "platform/bytes/ByteSearch.h"

#include <array>

namespace LastSectionRules {

namespace {

    constexpr std::uint32_t MemExecute = 0x20000000;
    constexpr std::uint32_t AlmanMinimumRaw = 36'000;
    // The window starts this many bytes (less one) before the end of the section's data.
    constexpr std::int64_t AlmanBack = 36'864;
    constexpr std::int64_t AlmanWindow = 12'000;

    constexpr std::array<std::uint8_t, 4> TanatosLoad { 0x8A, 0x44, 0x05, 0x00 };
    constexpr std::array<std::uint8_t, 2> TanatosXor { 0x30, 0x07 };

    constexpr std::array<std::uint8_t, 38> AlmanA { 0xB5, 0xED, 0xA7, 0xB6, 0xFD, 0x14, 0xDA, 0xFF, 0xD7, 0xD0, 0xFE,
        0xFF, 0xFF, 0xB7, 0x68, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xA1, 0xF9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1E, 0x80 };
    constexpr std::array<std::uint8_t, 39> AlmanB { 0x34, 0x78, 0xDB, 0x20, 0x33, 0x35, 0x10, 0x89, 0xFA, 0x50, 0x43,
        0xA7, 0xE3, 0xE0, 0x6E, 0x86, 0xA1, 0xFA, 0x74, 0x01, 0x82, 0x74, 0x28, 0x5A, 0x8A, 0x10, 0xF0, 0xA0, 0xD0,
        0xF8, 0x1C, 0xC8, 0xD4, 0xAF, 0xE9, 0xFA, 0xB2, 0x2F, 0x81 };

    // A load followed anywhere later by the xor. Only the first load needs trying:
    // every later one sees a subset of the bytes after it.
    bool HoldsTanatos(std::span<const std::uint8_t> data)
    {
        const auto load = ByteSearch::Find(data, TanatosLoad);
        return load && ByteSearch::Find(data.subspan(*load + TanatosLoad.size()), TanatosXor);
    }

} // namespace

std::string Check(const ImageBytes& file, const std::string& entryText, const PeHeaders::SectionHeader& last)
{
    const std::int64_t dataStart = std::int64_t { last.PointerToRawData } + 1;
    if (entryText.starts_with(",60") && (last.Characteristics & MemExecute)) {
        const ByteBuffer data = file.ReadAt(dataStart, last.SizeOfRawData);
        if (HoldsTanatos(data))
            return "Win32/Tanatos.M";
        // Data the file does not hold in full ends the image check here.
        if (data.size() < last.SizeOfRawData)
            return {};
    }
    if (last.SizeOfRawData >= AlmanMinimumRaw) {
        const ByteBuffer window = file.ReadAt(dataStart + last.SizeOfRawData - 1 - AlmanBack, AlmanWindow);
        if (ByteSearch::Find(window, AlmanA))
            return "Win32/Alman.A";
        if (ByteSearch::Find(window, AlmanB))
            return "Win32/Alman.B";
    }
    return {};
}

} // namespace LastSectionRules
