// Read access to the file under check: the reads shared by every source.
#include "engine/pe/ImageBytes.h"

#include <algorithm>
#include <limits>

// Builds the reads every source shares on its one virtual ReadRange. ReadPadded calls ReadAt, and
// ReadAt calls Read, so a failed read on any of these paths reaches FirstReadFailure. ReadAt turns
// a 64-bit range into 32 bits or gives nothing, and ReadPadded changes a 0-based offset into a
// 1-based start and fills the rest with zeros.
ByteBuffer ImageBytes::Read(std::int32_t start, std::int32_t length) const
{
    ImageRead read = ReadRange(start, length);
    if (read.status == ReadStatus::Failed && !m_firstFailure)
        m_firstFailure = read.error;
    return std::move(read.bytes);
}

ByteBuffer ImageBytes::ReadPadded(std::int64_t offset, std::int32_t length) const
{
    const auto padded = static_cast<std::size_t>(std::max(length, 0));
    const std::int64_t size = Size();
    if (offset < 0 || offset >= size)
        return ByteBuffer(padded, 0);
    // The length is cut to the bytes left, because a length above the file's size would give
    // nothing at all; e.g. size 100, offset 90, length 64 reads bytes 91 to 100 and adds 54 zeros.
    ByteBuffer got = ReadAt(offset + 1, std::min<std::int64_t>(static_cast<std::int64_t>(padded), size - offset));
    got.resize(padded, 0);
    return got;
}

ByteBuffer ImageBytes::ReadAt(std::int64_t start, std::int64_t length) const
{
    constexpr std::int64_t widest = std::numeric_limits<std::int32_t>::max();
    if (start < 1 || start > widest || length < 1 || length > widest)
        return {};
    return Read(static_cast<std::int32_t>(start), static_cast<std::int32_t>(length));
}
