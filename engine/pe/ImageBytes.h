#pragma once
// Read access to the file under check, with the rules of the engine's byte reads:
// 1-based start, a read running past the end is shortened, and a read that cannot
// start (bad start, length 0 or less, length above the file's size) yields nothing.
#include "engine/files/classFile.h"

#include <cstdint>

class ImageBytes {
public:
    virtual ~ImageBytes() = default;

    // Low 32 bits of the file's size as a signed number.
    virtual std::int32_t Size() const = 0;
    virtual ByteBuffer Read(std::int32_t start, std::int32_t length) const = 0;

    // Exactly length bytes from the 0-based offset, zero where the file has none,
    // as a plain seek-and-read sees the bytes it was not given.
    ByteBuffer ReadPadded(std::int64_t offset, std::int32_t length) const;
    // The same read with a 64-bit start: a start that no 32-bit position reaches yields nothing.
    ByteBuffer ReadAt(std::int64_t start, std::int64_t length) const;
};
