// The program folder from the running executable's own path.
#include "platform/ProgramFolder.h"

#include "platform/Drives.h"

#include <filesystem>

namespace platform {

std::filesystem::path ProgramDirectory()
{
    std::error_code ec;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    return ec ? std::filesystem::path() : folder;
}

std::string ProgramFolder() { return WindowsFolderOf(ProgramDirectory()); }

std::string WindowsFolderOf(const std::filesystem::path& folder)
{
    if (folder.empty())
        return {};
    auto& table = DriveTable::current();
    // A backslash in a name would read as a separator in the Windows form.
    auto winPath = folder.string().find('\\') == std::string::npos ? table.toWindows(folder) : std::nullopt;
    if (!winPath && table.addDrive(folder, DriveType::Fixed))
        winPath = table.toWindows(folder);
    if (!winPath)
        return {};
    if (winPath->back() == '\\')
        winPath->pop_back();
    return *winPath;
}

} // namespace platform
