// Fuzz target: the drive-table file reader, then a lookup through whatever table it built.
#include "platform/Drives.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = platform::DriveTable::fromText(text);
    for (const auto& drive : table.drives()) {
        const std::string root { drive.letter, ':', '\\' };
        (void)table.typeOf(root);
        (void)table.volumeNameOf(root);
        (void)table.toWindows(drive.folder / "x");
    }
    // Lookups touch the disk only below the table's own folders; keep them off real ones.
    (void)table.toWindows("/");
    return 0;
}
