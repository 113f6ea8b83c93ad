// The processes' running files, indexed once.
#include "platform/RunningFiles.h"

#include "platform/EventPump.h"

#include <unistd.h>

namespace platform {

RunningFiles::RunningFiles()
{
    const auto self = static_cast<std::int32_t>(::getpid());
    // PumpEvents runs while the snapshot is taken as well as after each process.
    for (auto& process : ProcessSnapshot([] { PumpEvents(); })) {
        if (process.id == self)
            continue;
        // This is read before the push below, so it is the process's position in m_processes.
        const std::size_t index = m_processes.size();
        std::vector<FileIdentity> files;
        if (process.executable)
            files.push_back(*process.executable);
        for (const auto& module : ProcessModules(process.id)) {
            // Only executable mappings count. A mapping of the process's own executable is skipped
            // so that file does not list the process twice.
            if (module.executable && (!process.executable || module.file != *process.executable))
                files.push_back(module.file);
        }
        for (const auto& file : files)
            m_byFile[file].push_back(index);
        m_processes.push_back(std::move(process));
        // Thousands of processes take a second or more to read.
        PumpEvents();
    }
}

// Returns copies of the matching entries. A file that no process runs gives an empty list.
std::vector<ProcessEntry> RunningFiles::processesRunning(const FileIdentity& file) const
{
    std::vector<ProcessEntry> found;
    if (const auto listed = m_byFile.find(file); listed != m_byFile.end()) {
        for (const std::size_t index : listed->second)
            found.push_back(m_processes[index]);
    }
    return found;
}

} // namespace platform
