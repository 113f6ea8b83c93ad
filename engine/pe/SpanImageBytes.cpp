// Image bytes held in memory, read with the same results as a file on disk.
#include "engine/pe/SpanImageBytes.h"

#include <algorithm>

std::int32_t SpanImageBytes::Size() const
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_bytes.size()));
}

ImageRead SpanImageBytes::ReadRange(std::int32_t start, std::int32_t length) const
{
    const std::int32_t size = Size();
    if (size <= 0 || start > size || start <= 0 || length <= 0 || length > size)
        return {};
    const auto first = m_bytes.begin() + (start - 1);
    const std::int32_t available = std::min(length, size - start + 1);
    return { ReadStatus::Read, ByteBuffer(first, first + available), {} };
}
