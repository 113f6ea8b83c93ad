#pragma once
// Read access to the file under check, with the rules of the engine's byte reads:
// 1-based start, a read running past the end is shortened, and a read that cannot
// start (bad start, length 0 or less, length above the file's size) yields nothing.
// A range the file does not hold and a read that fails both yield nothing to the checks,
// but they are told apart: the first is the image's doing, the second the medium's.
#include "engine/files/classFile.h"

#include <cstdint>
#include <system_error>

enum class ReadStatus {
    Read, // the bytes the file holds in the range
    OutsideFile, // a start, length or size for which the file holds nothing
    Failed, // the file holds bytes there that could not be read
};

struct ImageRead {
    ReadStatus status = ReadStatus::OutsideFile;
    ByteBuffer bytes;
    std::error_code error; // why a read failed
};

class ImageBytes {
public:
    virtual ~ImageBytes() = default;

    // Low 32 bits of the file's size as a signed number.
    virtual std::int32_t Size() const = 0;
    virtual ImageRead ReadRange(std::int32_t start, std::int32_t length) const = 0;

    // The bytes alone, as the checks judge a range: nothing whether the file holds nothing
    // there or the read failed. A failure is kept for FirstReadFailure.
    ByteBuffer Read(std::int32_t start, std::int32_t length) const;
    // Exactly length bytes from the 0-based offset, zero where the file has none,
    // as a plain seek-and-read sees the bytes it was not given.
    ByteBuffer ReadPadded(std::int64_t offset, std::int32_t length) const;
    // The same read with a 64-bit start: a start that no 32-bit position reaches yields nothing.
    ByteBuffer ReadAt(std::int64_t start, std::int64_t length) const;

    // Why the first of these reads that failed failed; empty while none has, so that the
    // caller of a check that takes a failed read for an empty one can still tell.
    std::error_code FirstReadFailure() const { return m_firstFailure; }

private:
    mutable std::error_code m_firstFailure;
};
