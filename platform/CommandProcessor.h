#pragma once
// Folder commands of the command interpreter (make a folder chain, remove a folder tree),
// carried out directly on Windows-form paths; no text ever reaches a shell.
#include <string>

namespace platform {

// Like "mkdir": makes the folder and every missing folder above it. The names are taken
// as written, reserved device names and a final full stop included. False when any
// part could not be made (a file stands in the way, no such drive, no access).
[[nodiscard]] bool MakeFolderChain(const std::string& winPath);

// Like "rd /s /q": removes the folder with everything below it without asking. A file
// of that name is left alone; a link is removed without following it. False when the
// folder, or anything below it, is still there.
[[nodiscard]] bool RemoveFolderTree(const std::string& winPath);

} // namespace platform
