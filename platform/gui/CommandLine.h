#pragma once
// The program's command line as one text, the way the entry routine reads it: the
// switch, then the rest of the arguments as one path in Windows form.
#include <string>

namespace platform {

// A Linux path after the switch, absolute or relative to the folder the program was
// started in, is named in the drive table's terms, or by its real path (Drives.h) where
// no Windows-form path leads to it; a path on no drive, and a Windows-form path ("C:\data")
// that names no file in the folder the program was started in, stay as written.
std::string CommandLineText(int argc, const char* const* argv);

} // namespace platform
