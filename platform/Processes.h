#pragma once
// Running processes: snapshots with each one's executable and mapped files, and ending
// them in a way that never hits a process that took over a reused id.
#include "platform/FileSystem.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ProcessEntry {
    std::int32_t id = 0;
    std::int32_t parentId = 0;
    // The executable's file name, else the kernel's short name for the process.
    std::string name;
    // Linux path of the executable; empty when it cannot be read (another user's process).
    std::string executablePath;
    std::optional<FileIdentity> executable;
    // Clock ticks after boot: with the id, it names one process for good.
    std::uint64_t startTime = 0;
};

// One file mapping of a process.
struct ProcessModule {
    std::string path;
    FileIdentity file;
    bool executable = false;
};

std::vector<ProcessEntry> ProcessSnapshot();
// Empty when the maps cannot be read.
std::vector<ProcessModule> ProcessModules(std::int32_t id);

// Processes whose executable, or one of whose executable mappings (a program run through
// a loader that maps it), is the file itself. Never this process.
std::vector<ProcessEntry> ProcessesRunningFile(const FileIdentity& file);

// Asks each process to end, waits up to `grace` for all of them together and then kills
// the ones still running. A process whose id now belongs to another start is left alone.
// Returns how many of them have ended.
std::size_t EndProcesses(const std::vector<ProcessEntry>& processes, std::chrono::milliseconds grace);

} // namespace platform
