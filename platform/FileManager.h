#pragma once
// Shows a file selected in the desktop's file manager. The desktop integration installs the
// way to do it at start-up; until then showing a file does nothing.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// No text of the path ever reaches a command line: the backend gets the mapped file itself.
void ShowItemInFileManager(const std::string& winPath);
using FileManagerBackend = std::function<void(const std::filesystem::path& linuxPath)>;
// Returns the backend it replaces.
FileManagerBackend SetFileManagerBackend(FileManagerBackend backend);

} // namespace platform
