// File access object: create-option and share codes become platform opens; reads and writes
// take 1-based positions and report failures as numbers.
#include "engine/files/classFile.h"

#include "platform/EventPump.h"
#include "platform/FileHandles.h"

#include <optional>

namespace {

// The access bits and disposition that one create-option code stands for.
struct OpenMode {
    unsigned access;
    platform::FileDisposition disposition;
};

// Codes 2 and 3 create a missing file, while 1 and 4 fail on one. Any code outside 1..4 gives
// nullopt, which VbOpenFile turns into 0 without calling the platform.
std::optional<OpenMode> modeOf(std::int32_t createOption)
{
    using platform::AccessRead;
    using platform::AccessWrite;
    using platform::FileDisposition;
    switch (createOption) {
    case 1:
        return OpenMode { AccessRead, FileDisposition::OpenExisting };
    case 2:
        return OpenMode { AccessWrite, FileDisposition::OpenAlways };
    case 3:
        return OpenMode { AccessRead | AccessWrite, FileDisposition::OpenAlways };
    case 4:
        return OpenMode { AccessRead | AccessWrite, FileDisposition::OpenExisting };
    default:
        return std::nullopt;
    }
}

// An unknown share code gives no share bits at all, not even deletion.
unsigned shareOf(std::int32_t shareCode)
{
    using platform::ShareDelete;
    using platform::ShareRead;
    using platform::ShareWrite;
    switch (shareCode) {
    case 1:
        return ShareDelete;
    case 2:
        return ShareDelete | ShareWrite;
    case 3:
        return ShareDelete | ShareRead;
    case 4:
        return ShareDelete | ShareWrite | ShareRead;
    default:
        return 0;
    }
}

} // namespace

// Each construction and destruction lets pending window events run.
classFile::classFile() { platform::PumpEvents(); }

classFile::~classFile() { platform::PumpEvents(); }

std::int32_t classFile::VbOpenFile(
    const std::string& szFileName, std::int32_t opCreateOption, std::int32_t opShareAccess)
{
    const auto mode = modeOf(opCreateOption);
    if (!mode)
        return 0;
    return platform::OpenFileHandle(szFileName, mode->access, mode->disposition, shareOf(opShareAccess));
}

// A size the platform cannot give, as for a handle that is not open, is -1.
std::int32_t classFile::VbFileLen(std::int32_t nFileHandle)
{
    const auto size = platform::FileHandleSize(nFileHandle);
    if (!size)
        return -1;
    // Only the low 32 bits count, so a file of 2 GiB or more has a negative size.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*size)));
}

// Gives 1 when the platform closes the handle, 0 otherwise.
std::int32_t classFile::VbCloseFile(std::int32_t nFileHandle) { return platform::CloseFileHandle(nFileHandle) ? 1 : 0; }

// The buffer is cleared first, so every failure leaves it empty. The checks run in order and the
// first failing one decides: an empty file read from start 0 gives -2, not -4. A file of 3 GiB has
// a size below 0 here and gives -1. The length is checked against the whole size, not what lies
// past the start. So start 8 with length 5 on a 10-byte file passes and returns 3.
template <typename Buffer>
std::int32_t classFile::readRange(
    std::int32_t nFileHandle, std::int32_t nStartPos, std::int32_t nReadLength, Buffer& OutFileData)
{
    OutFileData.clear();
    const std::int32_t size = VbFileLen(nFileHandle);
    if (size < 0)
        return -1;
    if (size == 0)
        return -2;
    if (nStartPos > size)
        return -3;
    if (nStartPos <= 0)
        return -4;
    if (nReadLength <= 0)
        return -5;
    if (nReadLength > size)
        return -6;
    OutFileData.resize(static_cast<std::size_t>(nReadLength));
    // The 1-based start becomes a 0-based offset. A failed read counts as 0 bytes, so the buffer
    // ends empty and 0 is returned.
    const auto count = platform::ReadFileHandle(nFileHandle, nStartPos - 1, OutFileData).value_or(0);
    OutFileData.resize(count);
    return static_cast<std::int32_t>(count);
}

std::int32_t classFile::VbReadFileB(
    std::int32_t nFileHandle, std::int32_t nStartPos, std::int32_t nReadLength, ByteBuffer& OutFileData)
{
    return readRange(nFileHandle, nStartPos, nReadLength, OutFileData);
}

std::int32_t classFile::VbReadFileB(
    std::int32_t nFileHandle, std::int32_t nStartPos, std::int32_t nReadLength, ScratchBytes& OutFileData)
{
    return readRange(nFileHandle, nStartPos, nReadLength, OutFileData);
}

// Only the first nWriteLength bytes of the buffer are written, at offset start - 1. A failed write
// returns 0.
std::int32_t classFile::VbWriteFileB(
    std::int32_t nFileHandle, std::int32_t nStartPos, std::int32_t nWriteLength, const ByteBuffer& InToFileData)
{
    if (nStartPos <= 0)
        return -1;
    if (nWriteLength <= 0)
        return -2;
    if (InToFileData.size() < static_cast<std::size_t>(nWriteLength))
        return -3;
    const auto count = platform::WriteFileHandle(
        nFileHandle, nStartPos - 1, std::span<const std::uint8_t>(InToFileData.data(), nWriteLength))
                           .value_or(0);
    return static_cast<std::int32_t>(count);
}
