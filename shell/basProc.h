#pragma once
// The tools page's process routines: the process list with each program's path, size,
// status and icon, and ending, pausing and resuming the process a row was listed for.
#include "platform/Processes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ListView;
class QListWidget;
class QTreeWidgetItem;

namespace basProc {

constexpr const char* RunningStatus = "Running !";
constexpr const char* PausedStatus = "Pause !";
constexpr const char* NoModulesLine = "Caution : cannot emumerate modules from selected PID !";

// Resumes the processes of pausedHere (the ones the page paused) that are still the
// processes it paused, and empties it; then rows of every process but the kernel's own
// threads, with the name, id, path, size in kilobytes, status and icon of its program. A
// process whose program cannot be read shows the Windows folder's "System32" path of its
// name where "windir" is set, else no path, size or icon. A process stopped by anyone
// else is left stopped and shows so.
void FillProcessList(ListView& list, std::vector<platform::ProcessEntry>& pausedHere);
// The shown path of the process's program, or "SYSTEM" when it cannot be read.
std::string GetProcessPath(const platform::ProcessEntry& process);
// The environment variable "windir"; empty when it is unset.
std::string WindowsDir();
// Makes threads the threads of the process and returns the last index filled; -1, with
// threads one empty record long, when the process has none to read.
std::int32_t GetProcessThreads(std::vector<platform::ThreadEntry>& threads, std::int32_t id);
// The process a row was made for, with the start time recorded when it was listed.
platform::ProcessEntry ListedProcessOf(const QTreeWidgetItem& row);
// True only once the process has ended.
bool KillProcess(const platform::ProcessEntry& process);
// Pauses (resume false) or resumes, and returns the status that the state read back
// afterwards gives; nullopt when the process is gone or may not be touched.
std::optional<std::string> SuspendResumeProcess(const platform::ProcessEntry& process, bool resume);
// The size column: kilobytes rounded to one decimal place, without a trailing ".0".
std::string SizeText(std::uint64_t bytes);

// Ends the process that holds the id now at once, without the grace a kill gives; true
// only once it has ended.
bool TerminateProcessById(std::int32_t id);
// Kills the process of the first row whose text is the name, without regard to case;
// true only once it has ended.
bool KillProcessByName(const ListView& list, const std::string& name);
// True when the file's length is above 0.
bool FileHasLength(const std::string& path);
// Adds the path of every module of the process to the box, its executable first, or
// the one caution line when none can be read.
void FillModuleList(QListWidget& box, const platform::ProcessEntry& process);
// The text before its first NUL character.
std::string TrimAtNull(const std::string& text);

} // namespace basProc
