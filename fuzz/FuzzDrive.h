#pragma once
// A private drive C: in a fresh temporary folder, for fuzz targets that hand their input
// to the platform layer as a file. Removed when the run ends.
#include "platform/Drives.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class FuzzDrive {
public:
    explicit FuzzDrive(const std::string& name)
        : m_root(std::filesystem::temp_directory_path() / ("orvalis-fuzz-" + name + "-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_root);
        platform::DriveTable::setCurrent(platform::DriveTable::fromText("C: " + m_root.string() + " fixed\n"));
    }
    ~FuzzDrive()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    FuzzDrive(const FuzzDrive&) = delete;
    FuzzDrive& operator=(const FuzzDrive&) = delete;

    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
};
