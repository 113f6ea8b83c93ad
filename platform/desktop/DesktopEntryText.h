#pragma once
// Texts written into desktop entries and the files of the file managers' actions, each
// quoted for the reader that takes it apart, so that any path comes back as it was.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::DesktopEntryText {

// A value of type string: backslash, newline, tab and carriage return as escapes.
std::string EscapeValue(std::string_view text);
// One argument of an Exec key: in double quotes with '"', '`', '$' and '\' escaped when
// it holds a reserved character, and '%' doubled so that it is no field code.
std::string ExecArgument(std::string_view text);
// One word for a POSIX shell or GLib's command-line parser: in single quotes, each
// single quote written as '\''.
std::string ShellWord(std::string_view text);
// An Exec value that starts the program with the arguments. GLib looks for the program
// before it reads "%%", so a program path holding a '%' is handed to a POSIX shell as
// its $0 to run, with the arguments after it: the shell reads only its fixed script.
std::string ExecLine(std::string_view program, std::initializer_list<std::string_view> arguments);
// '%' doubled, for command lines whose readers take "%%" for one '%'.
std::string PercentDoubled(std::string_view text);
// Desktop entries are UTF-8 text; a path that is not cannot be written into one.
bool IsUtf8(std::string_view text);

} // namespace platform::DesktopEntryText
