// Command-line text of the program.
#include "platform/gui/CommandLine.h"

#include "platform/Drives.h"

namespace platform {

std::string CommandLineText(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // The first argument is the switch; a later one that is an absolute Linux path
        // (a file manager's "/home/me/file") is named in the drive table's terms.
        if (i > 1 && argument.starts_with('/')) {
            if (const auto windowsPath = DriveTable::current().toWindows(argument))
                argument = *windowsPath;
        }
        if (i > 1)
            text += ' ';
        text += argument;
    }
    return text;
}

} // namespace platform
