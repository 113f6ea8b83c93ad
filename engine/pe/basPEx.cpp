// Executable-image header test and the image-kind and section-end readers.
#include "engine/pe/basPEx.h"

#include "engine/files/classFile.h"
#include "engine/pe/HandleImageBytes.h"
#include "engine/pe/LittleEndian.h"
#include "engine/pe/PeHeaders.h"

#include <algorithm>
#include <limits>

namespace basPEx {

using namespace PeHeaders;

namespace {

    // Reads the stub, image header and section table through any ImageBytes, with overloads that
    // take an open handle or open the path themselves. GetPEHeaderOffset reads with zero padding
    // and sets the state's image flag. GetImageKind and GetLastSectionEnd share ImageHeaderOf,
    // which needs the whole 248-byte header inside the file. GetOverlaySize is derived from
    // GetLastSectionEnd.
    std::int32_t HeaderOffsetOf(std::span<const std::uint8_t> stub)
    {
        return static_cast<std::int32_t>(LittleEndian::U32(stub, HeaderOffsetField).value_or(0));
    }

    struct ImageHeader {
        std::int32_t Offset = 0;
        ByteBuffer Bytes;
    };

    // The image header when the file has room for it after a positive header offset.
    std::optional<ImageHeader> ImageHeaderOf(const ImageBytes& file)
    {
        const std::int32_t size = file.Size();
        // The stub read needs all 64 bytes, and a file of exactly 64 holds nothing after them.
        if (size <= StubSize)
            return std::nullopt;
        const ByteBuffer stub = file.Read(1, StubSize);
        if (!BeginsWith(stub, 'M', 'Z'))
            return std::nullopt;
        const std::int32_t offset = HeaderOffsetOf(stub);
        // The header must end before the file does: offset 128 in a 376-byte file is refused,
        // since 128 + 248 is not below 376.
        if (offset <= 0 || std::int64_t { offset } + ImageHeaderSize >= size)
            return std::nullopt;
        // The check above means all 248 bytes exist, so the padding only fills in for a failed
        // read, and its zeros then fail the signature test.
        ImageHeader header { offset, file.ReadPadded(offset, ImageHeaderSize) };
        if (!BeginsWith(header.Bytes, 'P', 'E'))
            return std::nullopt;
        return header;
    }

    std::int32_t KindOf(std::uint16_t characteristics)
    {
        // Dll is tested first, so a DLL that also has the program flag gets 2 or 6; e.g. 0x2102
        // gives 2.
        const bool machine32 = characteristics & Machine32Bit;
        if (characteristics & Dll)
            return machine32 ? 2 : 6;
        if (characteristics & SystemFile)
            return machine32 ? 3 : 7;
        if (characteristics & ExecutableImage)
            return machine32 ? 1 : 5;
        return machine32 ? 4 : 8;
    }

} // namespace

std::int32_t GetPEHeaderOffset(PeState& state, std::int32_t handle)
{
    return GetPEHeaderOffset(state, HandleImageBytes(handle));
}

std::int32_t GetPEHeaderOffset(PeState& state, const ImageBytes& file)
{
    // Cleared first, so every early return leaves false instead of the previous file's value.
    state.IsExecutableImage = OvFalse;
    if (file.Size() <= 0)
        return 0;
    const ByteBuffer stub = file.ReadPadded(0, StubSize);
    if (!BeginsWith(stub, 'M', 'Z'))
        return 0;
    // A negative or far offset reads as zeros, so it never shows the signature.
    const std::int32_t offset = HeaderOffsetOf(stub);
    if (!BeginsWith(file.ReadPadded(offset, 4), 'P', 'E'))
        return 0;
    const ByteBuffer fileHeader = file.ReadPadded(std::int64_t { offset } + 4, 20);
    const std::uint16_t characteristics = LittleEndian::U16(fileHeader, 18).value_or(0);
    // Without the 32-bit flag the file counts as no image, even though the signature matched.
    if (!(characteristics & Machine32Bit))
        return 0;
    if ((characteristics & ExecutableImage) && !(characteristics & Dll))
        state.IsExecutableImage = OvTrue;
    return offset;
}

std::int32_t GetImageKind(std::int32_t handle) { return GetImageKind(HandleImageBytes(handle)); }

std::int32_t GetImageKind(const ImageBytes& file)
{
    const auto header = ImageHeaderOf(file);
    if (!header)
        return 0;
    const std::uint16_t characteristics = LittleEndian::U16(header->Bytes, CharacteristicsField).value_or(0);
    // Below 240 the characteristics already read are kept; without the 32-bit flag this gives 8
    // whatever the other flags say.
    if (LittleEndian::U16(header->Bytes, SizeOfOptionalHeaderField).value_or(0) < 240)
        return (characteristics & Machine32Bit) ? KindOf(characteristics) : 8;
    // A wide optional header: the characteristics are taken from the 264-byte header.
    const ByteBuffer wide = file.ReadAt(std::int64_t { header->Offset } + 1, 264);
    // 99 only when fewer than 24 bytes come back, for example when the read fails or 264 exceeds
    // the file's size.
    const auto wideCharacteristics = LittleEndian::U16(wide, CharacteristicsField);
    return wideCharacteristics ? KindOf(*wideCharacteristics) : 99;
}

std::int32_t GetLastSectionEnd(const std::string& path, std::int32_t& size)
{
    classFile file;
    const std::int32_t handle = file.VbOpenFile(path, 1, 4);
    size = 0;
    // A zero handle counts as a failed open; size was cleared first, so the caller sees 0 and 0.
    if (handle == 0)
        return 0;
    const std::int32_t end = GetLastSectionEnd(HandleImageBytes(file, handle), size);
    file.VbCloseFile(handle);
    return end;
}

std::int32_t GetLastSectionEnd(const ImageBytes& file, std::int32_t& size)
{
    size = 0;
    const auto header = ImageHeaderOf(file);
    if (!header)
        return 0;
    if (!(LittleEndian::U16(header->Bytes, CharacteristicsField).value_or(0) & Machine32Bit))
        return 0;
    // Read as signed 16 bits, so a field of 0x8000 or more turns negative and the table reader
    // refuses it, as it refuses 0.
    const auto count = static_cast<std::int16_t>(LittleEndian::U16(header->Bytes, NumberOfSectionsField).value_or(0));
    const auto sections = ReadSectionTable(file, std::int64_t { header->Offset } + ImageHeaderSize, count);
    if (!sections)
        return 0;
    // The greatest raw-data pointer is taken, not the last in table order; for ties max_element
    // keeps the first.
    const auto last = std::max_element(sections->begin(), sections->end(),
        [](const SectionHeader& a, const SectionHeader& b) { return a.PointerToRawData < b.PointerToRawData; });
    const std::int64_t end = std::int64_t { last->PointerToRawData } + last->SizeOfRawData;
    // E.g. pointer 0xFFFFF000 plus size 0x2000 passes the 32-bit range and gives 0, with size left
    // 0.
    if (end > std::numeric_limits<std::int32_t>::max())
        return 0;
    size = file.Size();
    return static_cast<std::int32_t>(end);
}

std::int32_t GetOverlaySize(const std::string& path)
{
    std::int32_t size = 0;
    const std::int32_t end = GetLastSectionEnd(path, size);
    // Every failure gives an end of 0, which gives 0 here instead of the whole file's size.
    return end > 0 ? size - end : 0;
}

} // namespace basPEx
