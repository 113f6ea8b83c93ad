// Fuzz target: any bytes as a file manager's window title, as they come and after the
// path of a small folder tree, so that separators inside folder names are reached. What
// comes out is an existing folder whose path starts the title.
#include "fuzz/FuzzDrive.h"
#include "platform/folderwindows/WindowTitlePath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(std::string_view title)
{
    if (const auto folder = platform::FolderInTitle(title)) {
        std::error_code ec;
        if (!title.starts_with(folder->native()) || !std::filesystem::is_directory(*folder, ec))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzDrive drive("window-title");
    static const std::string root = [] {
        std::filesystem::create_directories(drive.root() / "a - b/c \xE2\x80\x93 d");
        return drive.root().string();
    }();
    const std::string_view title(reinterpret_cast<const char*>(data), size);
    check(title);
    check(root + std::string(title));
    return 0;
}
