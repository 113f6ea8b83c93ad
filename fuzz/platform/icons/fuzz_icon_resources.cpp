// Fuzz target: the icon-resource reader over arbitrary bytes, at both icon sizes, with
// the result drawn so that decoded sizes are exercised too. The same bytes are also read
// as a file through a handle, page by page, which must find exactly the same icon.
#include "fuzz/FuzzDrive.h"
#include "platform/FileHandles.h"
#include "platform/icons/IconCanvas.h"
#include "platform/icons/IconResourceReader.h"
#include "platform/icons/ShellIcons.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>

namespace {

bool same(const std::optional<platform::IconImage>& a, const std::optional<platform::IconImage>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->width == b->width && a->height == b->height && a->color == b->color && a->mask == b->mask
        && a->hasAlpha == b->hasAlpha;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzDrive sandbox("icons");
    const std::span<const std::uint8_t> bytes(data, size);
    std::ofstream(sandbox.root() / "program.exe", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::int32_t handle = platform::OpenFileHandle(
        "C:\\program.exe", platform::AccessRead, platform::FileDisposition::OpenExisting, platform::ShareRead);

    platform::IconCanvas canvas(17, 17);
    for (const int iconSize : { 16, 32 }) {
        const auto icon = platform::ReadFirstIcon(bytes, iconSize);
        if (icon)
            canvas.drawIcon(*icon, 0, 0);
        if (handle > 0 && !same(icon, platform::ExtractFirstIcon(handle, { iconSize })))
            __builtin_trap();
    }
    platform::CloseFileHandle(handle);
    return 0;
}
