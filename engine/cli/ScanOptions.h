#pragma once
// The headless scanner's command line.
#include <span>
#include <string>
#include <vector>

struct ScanOptions {
    bool help = false;
    bool heuristics = false;
    bool sizeFilter = false;
    // Empty for the list delivered with the program.
    std::string signatures;
    // Files and folders as given.
    std::vector<std::string> targets;
    // What is wrong with the command line, in one line; empty when nothing is.
    std::string error;
};

// arguments without the program's name. "--" ends the options; every argument after it
// is a file or folder, even one that starts with a dash.
ScanOptions ParseScanOptions(std::span<const char* const> arguments);

// The usage text, ending with a line break.
std::string ScanUsage(const std::string& deliveredList);
