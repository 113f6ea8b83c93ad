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

std::string ProgramFolder()
{
    const auto folder = ProgramDirectory();
    if (folder.empty())
        return {};
    auto& table = DriveTable::current();
    auto winPath = table.toWindows(folder);
    if (!winPath && table.addDrive(folder, DriveType::Fixed))
        winPath = table.toWindows(folder);
    if (!winPath)
        return {};
    if (winPath->back() == '\\')
        winPath->pop_back();
    return *winPath;
}

} // namespace platform
