#pragma once
// The folder of the running program, in Windows form and without a trailing backslash.
#include <string>

namespace platform {

// A folder outside every drive of the table (a sandbox table) is given the next free letter.
std::string ProgramFolder();

} // namespace platform
