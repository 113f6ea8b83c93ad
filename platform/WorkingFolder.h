#pragma once
// The working folder: a private folder of the running process for the files its checks
// write and read back (a web page's script, a drawn icon, the copy behind a replacing
// write). It is made with mode 0700 under $XDG_RUNTIME_DIR, or the system's temporary
// folder when that is unset, and removed with what it holds when the process exits. So a
// check never depends on the folder the program was started from or on write access to
// the program folder, two processes never share a working file, and nothing of the
// user's is ever overwritten. A folder left behind by a run that was killed is removed
// by the next start that makes one beside it.
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The file in the folder that its process holds locked while it runs.
inline constexpr const char* WorkingFolderLockName = ".running";

struct WorkingFile {
    // A real (Linux) path, which every file call takes; empty when there is no folder.
    std::string path;
    // Why there is no folder.
    std::error_code error;
};

// Makes the folder on the first call; later calls answer for the same folder. Programs
// call it at start, so that the folder exists before the first check needs it.
std::error_code OpenWorkingFolder();
// A path in the folder that this process has not handed out before, ending in name
// ("ico.tmp" gives ".../3-ico.tmp"). Nothing is created at that path.
WorkingFile NewWorkingFile(std::string_view name);
// Removes the folder with what it holds now, for a process that ends without running the
// exit handlers (std::_Exit). Nothing happens in a process that did not make it.
void RemoveWorkingFolder();

} // namespace platform
