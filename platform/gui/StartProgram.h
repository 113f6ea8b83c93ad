#pragma once
// Starts a program file without arguments, in a working folder, and does not wait for
// it. Only that file runs: no shell and no default application is asked.
#include <filesystem>

namespace platform {

// False when it could not be started, a missing file among other reasons.
bool StartProgram(const std::filesystem::path& program, const std::filesystem::path& workingFolder);

} // namespace platform
