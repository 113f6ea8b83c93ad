// What file handles offer the same way on every system.
#include "platform/FileHandles.h"

namespace platform {

std::function<std::optional<std::size_t>(std::span<std::uint8_t>)> SequentialReader(
    std::int32_t handle, std::int64_t offset)
{
    return [handle, offset](std::span<std::uint8_t> into) mutable -> std::optional<std::size_t> {
        const auto got = ReadFileHandle(handle, offset, into);
        if (got)
            offset += static_cast<std::int64_t>(*got);
        return got;
    };
}

} // namespace platform
