#pragma once
// File access object: opens files by create-option and share codes and reads and
// writes byte ranges at 1-based positions, reporting failures as numbers.
#include "platform/bytes/UninitialisedAllocator.h"

#include <cstdint>
#include <string>
#include <vector>

using ByteBuffer = std::vector<std::uint8_t>;
// Bytes read only to be looked at: sized without being cleared, as the read fills them.
using ScratchBytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

class classFile {
public:
    classFile();
    ~classFile();
    classFile(const classFile&) = delete;
    classFile& operator=(const classFile&) = delete;

    // Create-option 1 open existing for reading, 2 open always for writing,
    // 3 open always for reading and writing, 4 open existing for reading and
    // writing; share codes 1..4 as FILE_SHARE_* sets that always allow deletion.
    // Returns the handle, or 0 when the file could not be opened.
    std::int32_t VbOpenFile(const std::string& szFileName, std::int32_t opCreateOption, std::int32_t opShareAccess);
    // Low 32 bits of the size as a signed number; -1 for a handle that is not open.
    std::int32_t VbFileLen(std::int32_t nFileHandle);
    // Nonzero on success, 0 on failure.
    std::int32_t VbCloseFile(std::int32_t nFileHandle);
    // Bytes read, or -1 size below 0, -2 size 0, -3 start past the size,
    // -4 start 0 or less, -5 length 0 or less, -6 length greater than the size.
    std::int32_t VbReadFileB(
        std::int32_t nFileHandle, std::int32_t nStartPos, std::int32_t nReadLength, ByteBuffer& OutFileData);
    std::int32_t VbReadFileB(
        std::int32_t nFileHandle, std::int32_t nStartPos, std::int32_t nReadLength, ScratchBytes& OutFileData);
    // Bytes written, or -1 start 0 or less, -2 length 0 or less, -3 buffer shorter than the length.
    [[nodiscard]] std::int32_t VbWriteFileB(std::int32_t nFileHandle, std::int32_t nStartPos, std::int32_t nWriteLength,
        const ByteBuffer& InToFileData);

private:
    template <typename Buffer>
    std::int32_t readRange(
        std::int32_t nFileHandle, std::int32_t nStartPos, std::int32_t nReadLength, Buffer& OutFileData);
};
