// The headless scanner's command line.
#include "engine/cli/ScanOptions.h"

#include <string_view>

// Reads the arguments once, left to right; the first bad option returns at once with error set and
// the targets gathered so far.
ScanOptions ParseScanOptions(std::span<const char* const> arguments)
{
    ScanOptions options;
    constexpr std::string_view SignaturesOption = "--signatures";
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone dash is a name, as for most tools that take files.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            options.targets.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--heuristics") {
            options.heuristics = true;
        } else if (argument == "--size-filter") {
            options.sizeFilter = true;
        } else if (argument == SignaturesOption || argument.starts_with("--signatures=")) {
            // The separate form takes the next argument whatever it holds, even one starting with
            // a dash, and takes "" when there is none.
            if (argument == SignaturesOption)
                options.signatures = i + 1 < arguments.size() ? arguments[++i] : "";
            else
                options.signatures = argument.substr(SignaturesOption.size() + 1);
            // Empty means the delivered list, so an explicit empty value is refused instead of
            // silently selecting the default.
            if (options.signatures.empty()) {
                options.error = "option '--signatures' needs a list file";
                return options;
            }
        } else {
            options.error = "unknown option '" + std::string(argument) + "'";
            return options;
        }
    }
    // "--help" does not stop the parse, so a bad option after it still reports an error; with help
    // set, no targets are needed.
    if (!options.help && options.targets.empty())
        options.error = "no file or folder to scan";
    return options;
}

// The delivered list's path is spliced into the "--signatures" line as its default.
std::string ScanUsage(const std::string& deliveredList)
{
    return "usage: orvalis-scan [--signatures <list file>] [--heuristics] [--size-filter] [--] <file or folder>...\n"
           "Judges each file, and every file below each folder, and prints one line per\n"
           "detection: its name, a tab and the file's path.\n"
           "  --signatures <list file>  the signature list to load; by default\n"
           "                            "
        + deliveredList
        + "\n"
          "  --heuristics              run the heuristic checks too\n"
          "  --size-filter             pass over files larger than 100 MiB\n"
          "  --help                    print this text and end\n"
          "Exit status: 0 nothing found, 1 at least one detection, 2 an error (a file or\n"
          "folder that could not be judged, a list that cannot be loaded, bad arguments).\n";
}
