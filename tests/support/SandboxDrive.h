#pragma once
// For one test: a fresh temporary folder standing as drive C:, with the home folder (and
// so the documents and configuration folders) inside it. The drive table and the home
// the test found come back when the object goes away, whatever the test did meanwhile.
#include "platform/Drives.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovtest {

class SandboxDrive {
public:
    SandboxDrive();
    ~SandboxDrive();
    SandboxDrive(const SandboxDrive&) = delete;
    SandboxDrive& operator=(const SandboxDrive&) = delete;

    // Another table for the rest of the test, such as one of several drives on folders
    // of the sandbox; the table found before the sandbox still comes back at its end.
    void use(platform::DriveTable table);

    const TempFolder& folder() const { return m_folder; }
    // HOME; XDG_CONFIG_HOME is its ".config".
    std::filesystem::path home() const;
    // The Windows-form path of a path relative to the drive's root ("dir\file.txt").
    static std::string win(const std::string& relative);

    // Below the drive root; relative may use backslashes. Each returns the Windows path.
    std::string write(const std::string& relative, std::string_view bytes) const;
    std::string write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
    std::string makeFolder(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    platform::DriveTable m_previousTable;
    std::optional<std::string> m_previousHome;
    std::optional<std::string> m_previousConfigHome;
    TempFolder m_folder;
};

} // namespace ovtest
