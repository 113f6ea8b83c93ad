#pragma once
// Opens a web address or a file (Windows-form path) with the desktop's default
// application, as a double click would.
#include <string>

namespace platform {

// False when nothing could be opened.
bool OpenWithDefaultVerb(const std::string& target);

} // namespace platform
