// Command-line text of the program.
#include "platform/gui/CommandLine.h"

#include "platform/Drives.h"

#include <cctype>

namespace platform {

namespace {

    bool isWindowsForm(const std::string& path)
    {
        const bool driveLetter
            = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':';
        return driveLetter || path.starts_with('\\');
    }

    std::string inWindowsForm(const std::string& path)
    {
        if (path.find_first_not_of(' ') == std::string::npos || isWindowsForm(path))
            return path;
        // Taken from the folder the program was started in: the working folder has not
        // changed since.
        std::error_code error;
        const auto absolute = std::filesystem::absolute(path, error);
        if (error)
            return path;
        return DriveTable::current().toWindows(absolute).value_or(path);
    }

} // namespace

std::string CommandLineText(int argc, const char* const* argv)
{
    if (argc < 2)
        return {};
    // The arguments after the switch are one path, whatever blanks split it.
    std::string rest;
    for (int i = 2; i < argc; ++i) {
        if (i > 2)
            rest += ' ';
        rest += argv[i];
    }
    std::string text = argv[1];
    if (argc > 2)
        text += ' ' + inWindowsForm(rest);
    return text;
}

} // namespace platform
