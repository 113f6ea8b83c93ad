#pragma once
// A drive table whose C: is a fresh temporary folder, for tests that work on Windows-form
// paths; the previous table comes back when the object goes away.
#include "platform/Drives.h"
#include "tests/support/TempFolder.h"

#include <string>

namespace ovtest {

class SandboxDrive {
public:
    SandboxDrive()
        : m_previous(platform::DriveTable::current())
    {
        platform::DriveTable::setCurrent(platform::DriveTable::fromText("C: " + m_folder.path().string() + " fixed"));
    }
    ~SandboxDrive() { platform::DriveTable::setCurrent(m_previous); }
    SandboxDrive(const SandboxDrive&) = delete;
    SandboxDrive& operator=(const SandboxDrive&) = delete;

    const TempFolder& folder() const { return m_folder; }
    // The Windows-form path of a path relative to the drive's root ("dir\file.txt").
    static std::string win(const std::string& relative) { return "C:\\" + relative; }

private:
    platform::DriveTable m_previous;
    TempFolder m_folder;
};

} // namespace ovtest
