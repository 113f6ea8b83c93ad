#pragma once
// The folder of the running program, in Windows form and without a trailing backslash.
#include <filesystem>
#include <string>

namespace platform {

// A folder outside every drive of the table (a sandbox table) is given the next free letter.
std::string ProgramFolder();
// The same folder as a Linux path, for what the desktop starts from it.
std::filesystem::path ProgramDirectory();

} // namespace platform
