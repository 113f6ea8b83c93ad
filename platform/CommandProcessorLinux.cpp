// Folder commands of the command interpreter, carried out on the mapped Linux paths.
#include "platform/CommandProcessor.h"

#include "platform/PathMapping.h"

#include <filesystem>

namespace platform {

bool MakeFolderChain(const std::string& winPath)
{
    const auto folder = LinuxPathOf(winPath);
    if (!folder)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    return !ec && std::filesystem::is_directory(*folder, ec);
}

bool RemoveFolderTree(const std::string& winPath)
{
    const auto folder = LinuxPathOf(winPath);
    if (!folder)
        return false;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(*folder, ec);
    if (ec)
        return false;
    if (std::filesystem::is_symlink(status)) {
        // The command removes a link to a folder, never what it points at.
        if (!std::filesystem::is_directory(*folder, ec))
            return false;
        return std::filesystem::remove(*folder, ec);
    }
    if (!std::filesystem::is_directory(status))
        return false;
    std::filesystem::remove_all(*folder, ec);
    return !ec;
}

} // namespace platform
