// Command-line text of the program.
#include "platform/gui/CommandLine.h"

#include "platform/Drives.h"
#include "platform/PathMapping.h"

#include <cctype>

namespace platform {

namespace {

    bool isWindowsForm(const std::string& path)
    {
        const bool driveLetter
            = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':';
        return driveLetter || path.starts_with('\\');
    }

    // A name in the folder the program was started in, a link too.
    bool existsHere(const std::string& path)
    {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(path, error));
    }

    std::string namedForTheScan(const std::string& path)
    {
        // "\notes.txt" and "C:notes.txt" are names a Linux file may have: only a name that
        // names no file here is read in Windows form.
        if (path.find_first_not_of(' ') == std::string::npos || (isWindowsForm(path) && !existsHere(path)))
            return path;
        // Taken from the folder the program was started in: the working folder has not
        // changed since.
        std::error_code error;
        const auto absolute = std::filesystem::absolute(path, error);
        if (error)
            return path;
        const auto windows = DriveTable::current().toWindows(absolute);
        if (!windows)
            return path;
        // A name holding a backslash, or a path too long for the Windows calls, has no
        // Windows form that leads back to it: the scan takes the real path, as a walk does.
        if (absolute.string().find('\\') != std::string::npos || !LinuxPathOf(*windows))
            return absolute.string();
        return *windows;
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
        text += ' ' + namedForTheScan(rest);
    return text;
}

} // namespace platform
