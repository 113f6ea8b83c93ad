#pragma once
// Entry routine of the main program: the command line fixes the mode of the instance.
#include <string>

class Program;

namespace basMain {

// commandLine: the arguments after the program, as one text.
//   "/S path"  scan the path (or ask for a folder) and end when the window closes
//   ""         show the main window
//   "/U"       start hidden, in the notification area
//   other      end at once, silently
// Only the first two characters select the mode, in any case.
void Main(Program& program, const std::string& commandLine);

} // namespace basMain
