// Starting the scans with posix_spawn.
#include "platform/desktop/ScanLauncher.h"

#include "platform/desktop/ChosenItems.h"

#include <spawn.h>
#include <sys/types.h>

// Handed to each child, so the scans inherit the launcher's environment.
extern char** environ;

namespace platform {

int StartScanPerItem(
    const std::filesystem::path& program, const std::vector<std::string>& arguments, const std::string& workingFolder)
{
    int failed = 0;
    std::string programText = program.string();
    std::string scanSwitch = "/S";
    for (const auto& argument : arguments) {
        auto path = ChosenItems::AbsolutePath(argument, workingFolder);
        // An empty argument or a URI naming no local file is skipped and not counted as a failure.
        if (!path)
            continue;
        // argv points into strings that outlive the spawn call; argv[0] is the program path.
        char* argv[] = { programText.data(), scanSwitch.data(), path->data(), nullptr };
        pid_t child = 0;
        // The path is used as given, with no PATH search. Children are neither waited for nor
        // reaped here.
        if (posix_spawn(&child, programText.c_str(), nullptr, nullptr, argv, environ) != 0)
            ++failed;
    }
    return failed;
}

} // namespace platform
