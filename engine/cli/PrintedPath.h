#pragma once
// Paths as the headless scanner prints them: a backslash and every control character
// written as a C escape, so that each detection and each error stays on one line
// whatever its file's name holds, and a name cannot forge a line of its own.
#include <string>
#include <string_view>

// "\\" for a backslash; "\n", "\t", "\r", "\a", "\b", "\f", "\v"; any other control
// character as "\ooo" in octal. Every other byte, blanks and UTF-8 included, as it is.
std::string PrintedPath(std::string_view path);
