#pragma once
// Every test program runs with HOME and the XDG folders in a temporary folder of its
// own, so that nothing a test sets up (settings, logon entries, file-manager actions)
// reaches the real ones.
#include <filesystem>
#include <string>

namespace ovtest {

struct DesktopFolders {
    std::filesystem::path home, configHome, dataHome;
};

// Called by the test entry before any test runs.
void UseTemporaryDesktopHome();
// What the variables named before the test program replaced them.
const DesktopFolders& RealDesktopFolders();
// What they name now.
DesktopFolders CurrentDesktopFolders();

} // namespace ovtest
