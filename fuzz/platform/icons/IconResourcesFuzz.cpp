// Fuzz target: the icon-resource reader over arbitrary bytes, at both icon sizes,
// with the result drawn so that decoded sizes are exercised too.
#include "platform/icons/IconCanvas.h"
#include "platform/icons/IconResourceReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    platform::IconCanvas canvas(17, 17);
    for (const int iconSize : { 16, 32 }) {
        if (const auto icon = platform::ReadFirstIcon(bytes, iconSize))
            canvas.drawIcon(*icon, 0, 0);
    }
    return 0;
}
