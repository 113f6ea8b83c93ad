#pragma once
// Test helpers that run what a desktop would: a command line through GLib's own parser
// (as `gio launch` runs a desktop entry), a program folder with a stand-in Orvalis that
// records how it was started, and desktop-file-validate.
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ovtest {

// Exit code and output of a program run to its end.
struct RunResult {
    int exitCode;
    std::string output;
};
RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
    const std::filesystem::path& workingFolder = {});

// Runs a desktop entry's Exec value as written (field codes and all) on the files.
void LaunchExec(const std::string& rawExecValue, const std::vector<std::string>& files);
// Runs a command line as GLib's command-line parser splits it, with no shell.
void LaunchCommandLine(const std::string& commandLine);
// A word for GLib's parser, as g_shell_quote writes it.
std::string GShellQuote(const std::string& text);
// The raw value of "key=" in the named group of a key file.
std::string KeyFileValue(const std::filesystem::path& file, const std::string& group, const std::string& key);
// Undoes the string escapes of a key-file value.
std::string UnescapeValue(const std::string& value);

// A program folder at an awkward path, holding the scan launcher and a stand-in Orvalis
// that writes each start's arguments into a file of the record folder.
class StandInProgram {
public:
    StandInProgram();
    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path launcher() const { return m_folder / "OrvalisScanWith"; }
    std::filesystem::path program() const { return m_folder / "Orvalis"; }
    // Waits for that many starts; each start's arguments in the order they came.
    std::vector<std::vector<std::string>> starts(std::size_t expected) const;
    void clear() const;

private:
    TempFolder m_root;
    std::filesystem::path m_folder;
    std::filesystem::path m_records;
};

} // namespace ovtest
