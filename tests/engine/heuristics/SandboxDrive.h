#pragma once
// A temporary folder standing as drive C: for the length of one test, so the checks
// can be given Windows-form paths of files the test wrote. The home folder moves onto
// the drive too, so the documents folder that writes go through is reachable.
#include "tests/support/SandboxDrive.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SandboxDrive {
public:
    SandboxDrive();
    ~SandboxDrive();
    SandboxDrive(const SandboxDrive&) = delete;
    SandboxDrive& operator=(const SandboxDrive&) = delete;

    // Writes the file below the drive root; relative uses backslashes. Returns its Windows path.
    std::string write(const std::string& relative, std::string_view bytes) const;
    std::string makeFolder(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    ovtest::SandboxDrive m_drive;
    std::optional<std::string> m_savedHome;
    std::optional<std::string> m_savedConfigHome;
};
