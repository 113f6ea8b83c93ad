// Fuzz target: any bytes as a program file's start. The answer is one of the kinds the
// shell gives, never a read past the bytes.
#include "platform/icons/ExeType.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint32_t type = platform::ExeTypeOf(platform::ByteView({ data, size }));
    const std::uint32_t signature = type & 0xFFFF;
    if (type != 0 && signature != platform::DosSignature && signature != platform::PeSignature
        && signature != platform::NeSignature)
        std::abort();
    return 0;
}
