#pragma once
// Installs the desktop's ways of letting window events run and of showing a file
// in the file manager into the platform layer. Called once, after the
// application object exists.
#include <filesystem>

namespace platform {

void InstallDesktopBackends();

// Selects the file in the desktop's file manager, else opens its folder.
void ShowFileInDesktopFileManager(const std::filesystem::path& linuxPath);

} // namespace platform
