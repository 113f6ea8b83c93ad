#pragma once
// Paths as the headless scanner prints them: a backslash and every character that the
// locale does not call printable written as a C escape, so that each detection and each
// error stays on one line whatever its file's name holds, and a name can neither forge a
// line of its own nor send the terminal a control sequence.
#include <string>
#include <string_view>

// "\\" for a backslash; "\n", "\t", "\r", "\a", "\b", "\f", "\v"; any other character
// the locale's character type (LC_CTYPE) does not call printable as "\ooo" in octal, one
// per byte, and so is every byte that is no character of the locale's encoding. Printable
// characters, the blank included, as they are.
std::string PrintedPath(std::string_view path);
