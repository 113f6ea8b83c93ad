#pragma once
// The program's command line as one text, the way the entry routine reads it: the
// arguments after the program, joined by blanks, with Linux paths in Windows form.
#include <string>

namespace platform {

std::string CommandLineText(int argc, const char* const* argv);

} // namespace platform
