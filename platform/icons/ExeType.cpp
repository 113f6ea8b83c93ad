// Only the stub, the header offset and the few header fields the answer needs are read.
#include "platform/icons/ExeType.h"

#include "platform/FileHandles.h"

#include <vector>

namespace platform {

namespace {

    constexpr std::size_t HeaderOffsetField = 0x3C;
    // PE: the optional header follows the 4-byte signature and the 20-byte file header.
    constexpr std::size_t OptionalHeader = 24;
    constexpr std::size_t SubsystemVersionField = OptionalHeader + 48;
    constexpr std::size_t SubsystemField = OptionalHeader + 68;
    constexpr std::uint16_t ConsoleSubsystem = 3;
    constexpr std::uint16_t WindowsSubsystem = 2;
    // NE: the Windows version the program expects, minor then major byte, which read as
    // one number is the version as the answer gives it.
    constexpr std::size_t NeVersionField = 0x3E;
    // Enough for the stub and a header anywhere in the first 64 KiB.
    constexpr std::size_t LongestRead = 64 * 1024 + 0x60;

    std::uint32_t WithVersion(std::uint32_t signature, std::uint16_t version)
    {
        return signature | (static_cast<std::uint32_t>(version) << 16);
    }

} // namespace

std::uint32_t ExeTypeOf(ByteView file)
{
    if (file.le<std::uint16_t>(0) != DosSignature)
        return 0;
    const auto at = file.le<std::uint32_t>(HeaderOffsetField);
    const ByteView header = at ? file.from(*at) : ByteView();
    const auto signature = header.le<std::uint16_t>(0);
    if (signature == NeSignature) {
        const auto version = header.le<std::uint16_t>(NeVersionField);
        return version ? WithVersion(NeSignature, *version) : 0;
    }
    if (signature != PeSignature || header.le<std::uint16_t>(2) != 0)
        return DosSignature;
    const auto subsystem = header.le<std::uint16_t>(SubsystemField);
    const auto major = header.le<std::uint16_t>(SubsystemVersionField);
    const auto minor = header.le<std::uint16_t>(SubsystemVersionField + 2);
    if (!subsystem || !major || !minor)
        return 0;
    if (*subsystem == ConsoleSubsystem)
        return PeSignature;
    if (*subsystem != WindowsSubsystem)
        return 0;
    return WithVersion(PeSignature, static_cast<std::uint16_t>((*major << 8) | (*minor & 0xFF)));
}

std::uint32_t ExeTypeOf(const std::string& winPath)
{
    const auto handle = OpenFileHandle(winPath, AccessRead, FileDisposition::OpenExisting, ShareRead | ShareWrite);
    if (handle <= 0)
        return 0;
    std::vector<std::uint8_t> bytes(LongestRead);
    const auto read = ReadFileHandle(handle, 0, bytes);
    CloseFileHandle(handle);
    if (!read)
        return 0;
    bytes.resize(*read);
    return ExeTypeOf(ByteView(bytes));
}

} // namespace platform
