#pragma once
// Child programs of the process tests: copies of a sleeper under chosen names, with
// marker bytes appended where a test asks, inside a temporary folder.
#include "platform/Processes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace ovtest {

// The packed-program marker: the two section names one 40-byte header apart.
inline std::string UpxMarker() { return "UPX0" + std::string(36, '\0') + "UPX1"; }
inline std::string VbMarker() { return "MSVB"; }

inline std::filesystem::path Sleeper(
    const TempFolder& folder, const std::string& relative, std::string_view appended = {})
{
    const auto target = folder.path() / relative;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file("/bin/sleep", target);
    std::ofstream(target, std::ios::binary | std::ios::app).write(appended.data(), static_cast<std::streamsize>(appended.size()));
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    return target;
}

inline ChildProcess RunSleeper(const std::filesystem::path& program)
{
    return ChildProcess::Run(program, { "60" });
}

// The listing of one process in a snapshot; nullptr when it is not there.
inline const platform::ProcessEntry* EntryOf(const std::vector<platform::ProcessEntry>& processes, pid_t id)
{
    for (const auto& process : processes) {
        if (process.id == id)
            return &process;
    }
    return nullptr;
}

} // namespace ovtest
