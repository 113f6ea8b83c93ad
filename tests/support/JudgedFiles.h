#pragma once
// Detections for fix tests: the file a path opens, taken as a verdict takes it.
#include "platform/Drives.h"
#include "platform/JudgedFile.h"

#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace ovtest {

inline platform::JudgedFile JudgedAt(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    auto judged = fd >= 0 ? platform::JudgedFileOfDescriptor(fd) : std::nullopt;
    if (fd >= 0)
        ::close(fd);
    if (!judged)
        throw std::runtime_error("no file to judge at " + path.string());
    return *judged;
}

inline platform::JudgedFile JudgedAtWindowsPath(const std::string& winPath)
{
    const auto path = platform::DriveTable::current().toLinux(winPath);
    if (!path)
        throw std::runtime_error(winPath + " is on no drive");
    return JudgedAt(*path);
}

} // namespace ovtest
