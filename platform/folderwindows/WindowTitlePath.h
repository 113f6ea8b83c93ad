#pragma once
// The folder that a file manager's window title names, for file managers that can put
// the full path of the folder they show into their title.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The title must start with an absolute path; what follows it is the file manager's own
// part, after a dash ("/home/me/Work - File Manager", "/srv/a b — Dolphin"). The longest
// such start that is an existing folder wins, so a folder whose name holds a dash is
// found whole. A title that holds only a folder's name names nothing: no guessing.
std::optional<std::filesystem::path> FolderInTitle(std::string_view title);

} // namespace platform
