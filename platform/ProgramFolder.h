#pragma once
// The folder of the running program, in Windows form and without a trailing backslash.
#include <filesystem>
#include <string>

namespace platform {

// A folder outside every drive of the table (a sandbox table) is given the next free letter.
std::string ProgramFolder();
// The same folder as a Linux path, for what the desktop starts from it.
std::filesystem::path ProgramDirectory();
// The Windows form through which a folder's files are reached: its path on a drive of the
// table, or a letter of its own when no drive holds it or a name on its path holds a
// backslash, which the Windows form would read as a separator.
std::string WindowsFolderOf(const std::filesystem::path& folder);

} // namespace platform
