// The launcher the file managers' "Scan With Orvalis" entries start with the chosen
// files and folders: Orvalis, beside it, scans each one in an instance of its own.
#include "platform/ProgramFolder.h"
#include "platform/desktop/ScanLauncher.h"

#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::error_code ec;
    const std::string workingFolder = std::filesystem::current_path(ec).string();
    return platform::StartScanPerItem(platform::ProgramDirectory() / "Orvalis", arguments, workingFolder) == 0 ? 0 : 1;
}
