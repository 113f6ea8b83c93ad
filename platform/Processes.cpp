// Which processes run a file: the same on every system that gives snapshots and modules.
#include "platform/Processes.h"

#include <unistd.h>

namespace platform {

std::vector<ProcessEntry> ProcessesRunningFile(const FileIdentity& file)
{
    std::vector<ProcessEntry> found;
    const auto self = static_cast<std::int32_t>(::getpid());
    for (auto& process : ProcessSnapshot()) {
        if (process.id == self)
            continue;
        bool runs = process.executable == file;
        if (!runs) {
            for (const auto& module : ProcessModules(process.id)) {
                if (module.executable && module.file == file) {
                    runs = true;
                    break;
                }
            }
        }
        if (runs)
            found.push_back(std::move(process));
    }
    return found;
}

} // namespace platform
