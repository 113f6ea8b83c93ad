#pragma once
// Running processes: snapshots with each one's executable and mapped files, and ending
// them in a way that never hits a process that took over a reused id.
#include "platform/FileSystem.h"
#include "platform/ScopedDescriptor.h"

#include <chrono>
#include <functional>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ProcessEntry {
    std::int32_t id = 0;
    std::int32_t parentId = 0;
    // The executable's file name, else the kernel's short name for the process.
    std::string name;
    // Linux path of the executable; empty when it cannot be read (a kernel thread, or
    // another user's process). A deleted executable keeps the path it was started from.
    std::string executablePath;
    std::optional<FileIdentity> executable;
    // The running file's own size and whether its name was removed (or replaced) since.
    std::optional<std::uint64_t> executableSize;
    bool executableDeleted = false;
    // Clock ticks after boot: with the id, it names one process for good.
    std::uint64_t startTime = 0;
    // The kernel's state letter at listing time (ProcText.h); 'T' is a stopped process.
    char state = '?';
    // A thread of the kernel's own, which runs no program.
    bool kernelThread = false;
};

// One thread of a process.
struct ThreadEntry {
    std::int32_t threadId = 0;
    std::int32_t ownerProcessId = 0;
};

inline bool IsStoppedState(char state) { return state == 'T' || state == 't'; }

// One file mapping of a process.
struct ProcessModule {
    std::string path;
    FileIdentity file;
    bool executable = false;
};

// Which processes the calls below reach: every one, or a process and its children. Tests
// confine them to themselves and the children they start, as they do the drive table;
// CI runs as root, where nothing else would stop them. Returns the scope it replaces.
std::optional<std::int32_t> SetProcessScope(std::optional<std::int32_t> rootId);

// The processes of the scope in increasing id order; nothing but /proc is read.
// betweenProcesses runs after each process is read (a caller's window events).
std::vector<ProcessEntry> ProcessSnapshot(const std::function<void()>& betweenProcesses = {});
// The threads of a process of the scope, from /proc/<id>/task; empty when it is gone.
std::vector<ThreadEntry> ProcessThreads(std::int32_t id);
// Every mapped file of a process, each once. Empty when the maps cannot be read.
std::vector<ProcessModule> ProcessModules(std::int32_t id);
// The files a listed process maps executable, each once, in the order the maps first
// show them, its executable first. Empty when the maps cannot be read or the id now
// belongs to another start.
std::vector<ProcessModule> ExecutableModules(const ProcessEntry& process);

// The running executable of a listed process, opened for reading through /proc (never
// through its path, which may name another file by now); it owns nothing when the file
// cannot be opened or the id belongs to another start.
ScopedDescriptor OpenProcessExecutable(const ProcessEntry& process);

// What a pause or resume came to.
struct StateChange {
    enum class Outcome { Done, Refused, Gone } outcome = Outcome::Gone;
    // The state read back afterwards (Done only).
    char state = '?';
};
// Stop and continue a listed process (SIGSTOP, SIGCONT). Refused for this process itself
// and for processes outside the scope; Gone when the process ended or its id was reused.
[[nodiscard]] StateChange PauseProcess(const ProcessEntry& process);
[[nodiscard]] StateChange ResumeProcess(const ProcessEntry& process);
// What ending one listed process came to: Gone when it had ended already or its id
// belongs to another start now (which is left alone), Refused for this process and
// processes outside the scope.
enum class EndOutcome { Ended, Gone, Refused, NotEnded };
// Ends one listed process as EndProcesses does.
[[nodiscard]] EndOutcome EndProcess(const ProcessEntry& process, std::chrono::milliseconds grace);

// Asks each process to end (a stopped one is continued to hear it), waits up to `grace`
// for all of them together and then kills the ones still running. A process whose id now
// belongs to another start, this process and processes outside the scope are left alone.
// Returns how many of them have ended.
[[nodiscard]] std::size_t EndProcesses(const std::vector<ProcessEntry>& processes, std::chrono::milliseconds grace);

} // namespace platform
