#pragma once
// One look at the running processes for a whole pass over many files: the processes whose
// executable, or one of whose executable mappings (a program run through a loader that
// maps it), is a file, found by a lookup instead of reading every process's maps again
// for each file. Never this process.
#include "platform/Processes.h"

#include <unordered_map>
#include <vector>

namespace platform {

class RunningFiles {
public:
    // Takes the snapshot: every process of the scope but this one, with its mappings.
    // Window events run between processes.
    RunningFiles();

    std::vector<ProcessEntry> processesRunning(const FileIdentity& file) const;

private:
    struct IdentityHash {
        std::size_t operator()(const FileIdentity& file) const
        {
            return std::hash<std::uint64_t>()(file.inode * 31 + file.device);
        }
    };

    std::vector<ProcessEntry> m_processes;
    // Indices into m_processes, each process once per file.
    std::unordered_map<FileIdentity, std::vector<std::size_t>, IdentityHash> m_byFile;
};

} // namespace platform
