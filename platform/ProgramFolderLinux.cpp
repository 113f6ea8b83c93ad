// The program folder from the running executable's own path.
#include "platform/ProgramFolder.h"

#include "platform/Drives.h"

#include <filesystem>

namespace platform {

std::string ProgramFolder()
{
    std::error_code ec;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec)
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
