#pragma once
// Readers of the kernel's per-process text files: one line of "stat" and one line of
// "maps". Pure functions of the text, so they can be tested and fuzzed apart from /proc.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ProcStat {
    // The kernel's short name of the process (at most 15 bytes, any bytes but NUL).
    std::string shortName;
    // R running, S sleeping, D disk wait, T stopped, t traced, Z zombie, I idle, ...
    char state = '?';
    std::int32_t parentId = 0;
    // The kernel's PF_* flags of the process (field 9).
    std::uint32_t flags = 0;
    // Clock ticks after boot.
    std::uint64_t startTime = 0;
};

// nullopt when a field up to the start time is missing or not a number.
std::optional<ProcStat> ParseProcStat(std::string_view text);

// A thread of the kernel's own: it runs no program.
inline bool IsKernelThread(const ProcStat& stat) { return (stat.flags & 0x00200000u) != 0; }

struct ProcMapping {
    std::uint32_t deviceMajor = 0;
    std::uint32_t deviceMinor = 0;
    std::uint64_t inode = 0;
    bool executable = false;
    // As the kernel writes it: a deleted file ends in " (deleted)".
    std::string path;
};

// A mapping of a file (an inode other than 0 and an absolute path); nullopt for anonymous
// memory, the kernel's own areas and malformed lines.
std::optional<ProcMapping> ParseProcMapping(std::string_view line);

} // namespace platform
