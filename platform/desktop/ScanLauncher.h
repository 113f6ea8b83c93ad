#pragma once
// The launcher behind the file managers' "Scan With" entries: one scan per chosen item.
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Starts the program once per argument that names a local file or folder, with "/S" and
// the item's absolute path as its two arguments: no shell reads them and nothing waits
// for the scans. Returns how many could not be started.
int StartScanPerItem(
    const std::filesystem::path& program, const std::vector<std::string>& arguments, const std::string& workingFolder);

} // namespace platform
