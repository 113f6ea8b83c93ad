// Fuzz target: any bytes as a file manager's window title. What comes out is an existing
// folder whose path starts the title.
#include "fuzz/FuzzDrive.h"
#include "platform/folderwindows/WindowTitlePath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Titles that name folders of this tree are found; everything else must be refused.
    static FuzzDrive drive("window-title");
    static const bool made = [] {
        std::filesystem::create_directories(drive.root() / "a - b/c");
        return true;
    }();
    (void)made;
    const std::string_view title(reinterpret_cast<const char*>(data), size);
    if (const auto folder = platform::FolderInTitle(title)) {
        std::error_code ec;
        if (!title.starts_with(folder->native()) || !std::filesystem::is_directory(*folder, ec))
            std::abort();
    }
    return 0;
}
