// Process snapshots, the processes that run a file, and ending them.
#include "platform/Processes.h"
#include "platform/RunningFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/Sleepers.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using ovtest::ChildProcess;

namespace {

// Time an ending allows before going further; two seconds leaves a sleeping child ample room to
// exit on SIGTERM.
constexpr auto Grace = std::chrono::milliseconds(2000);

using ovtest::EntryOf;

TEST(Processes, SnapshotNamesEachProcessWithItsExecutableParentAndStart)
{
    ovtest::TempFolder folder;
    // Running the sleeper from its own path under the folder lets its entry be checked by name,
    // path and file identity.
    auto child = ChildProcess::Run(ovtest::Sleeper(folder, "bin/napper"), { "30" });
    const auto processes = platform::ProcessSnapshot();
    const auto* entry = EntryOf(processes, child.id());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "napper");
    // The test process started the child, so it is the parent.
    EXPECT_EQ(entry->parentId, ::getpid());
    EXPECT_EQ(entry->executablePath, (folder.path() / "bin/napper").string());
    struct stat info { };
    ASSERT_EQ(::stat((folder.path() / "bin/napper").c_str(), &info), 0);
    // The identity is the device and inode stat reports, and the size is the file's own.
    EXPECT_EQ(entry->executable, (platform::FileIdentity { info.st_dev, info.st_ino }));
    EXPECT_EQ(entry->executableSize, static_cast<std::uint64_t>(info.st_size));
    EXPECT_FALSE(entry->executableDeleted);
    EXPECT_GT(entry->startTime, 0u);
    EXPECT_FALSE(entry->kernelThread);
}

TEST(Processes, ThreadsAreThoseOfTheProcessAlone)
{
    // The promise guarantees the worker thread exists and has given its id before the threads are
    // listed.
    std::promise<pid_t> started;
    std::promise<void> release;
    std::thread worker([&] {
        started.set_value(::gettid());
        release.get_future().wait();
    });
    const pid_t workerId = started.get_future().get();
    // The child starts after the worker, so its id can be checked as absent from this process's
    // threads.
    auto child = ChildProcess::Run("/bin/sleep", { "30" });

    const auto threads = platform::ProcessThreads(::getpid());
    std::set<pid_t> ids;
    for (const auto& thread : threads) {
        // Every listed thread must belong to this process, and both the main thread and the worker
        // must be among them.
        EXPECT_EQ(thread.ownerProcessId, ::getpid());
        ids.insert(thread.threadId);
    }
    EXPECT_TRUE(ids.contains(::gettid()));
    EXPECT_TRUE(ids.contains(workerId));
    EXPECT_FALSE(ids.contains(child.id()));
    release.set_value();
    worker.join();

    // The sleeping child has one thread, whose id is the process id.
    const auto childThreads = platform::ProcessThreads(child.id());
    ASSERT_EQ(childThreads.size(), 1u);
    EXPECT_EQ(childThreads[0].threadId, child.id());
    ::kill(child.id(), SIGKILL);
    child.waitForSignal();
    // Once the child is killed and reaped, listing its threads gives nothing.
    EXPECT_TRUE(platform::ProcessThreads(child.id()).empty());
}

// Reads until end of file or error; a failing read just ends the string early.
std::string contentOf(int fd)
{
    std::string bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
}

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(Processes, ADeletedExecutableKeepsItsPathAndIsStillSizedAndReadThroughTheProcess)
{
    ovtest::TempFolder folder;
    const auto program = ovtest::Sleeper(folder, "gone/vanishing");
    // The size is taken from the real program before it is removed, for comparison with what the
    // snapshot reports.
    const auto size = std::filesystem::file_size(program);
    auto child = ChildProcess::Run(program, { "30" });
    // The running process keeps the removed file open through its executable, so the entry still
    // names the old path.
    std::filesystem::remove(program);
    // Another file now takes the name: it is neither sized nor read for the process.
    { std::ofstream(program) << "impostor"; }

    const auto processes = platform::ProcessSnapshot();
    const auto* entry = EntryOf(processes, child.id());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "vanishing");
    EXPECT_EQ(entry->executablePath, program.string());
    EXPECT_TRUE(entry->executableDeleted);
    // Deletion is noticed and the size is the original's, not that of the eight-byte impostor.
    EXPECT_EQ(entry->executableSize, size);
    // Opening through the process reaches the deleted file itself, whose bytes match /bin/sleep,
    // not the impostor's.
    const auto executable = platform::OpenProcessExecutable(*entry);
    ASSERT_TRUE(executable);
    EXPECT_EQ(contentOf(executable.get()), contentOf("/bin/sleep"));
}

// The executable mappings as the test reads them from the maps itself: each file once,
// in the order they first show, the executable first.
std::vector<std::string> executableMappingsOf(pid_t id, const std::string& executable)
{
    // The executable is put first whatever the maps show; then each executable mapping with an
    // absolute path is added once, in the order it first appears.
    std::vector<std::string> paths { executable };
    std::ifstream maps("/proc/" + std::to_string(id) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        fields >> range >> perms >> offset >> device >> inode;
        std::getline(fields >> std::ws, path);
        // perms[2] is the execute column of a permissions field such as "r-xp".
        if (perms[2] == 'x' && path.starts_with('/') && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    return paths;
}

TEST(Processes, ModulesAreTheExecutableMappingsOfTheMapsWithTheExecutableFirst)
{
    // The child loads the project library; its executable is this test binary, as the check
    // against /proc/self/exe shows.
    auto child = ChildProcess::LoadLibrary(OV_PROJECT_LIBRARY);
    const auto processes = platform::ProcessSnapshot();
    const auto* entry = EntryOf(processes, child.id());
    ASSERT_NE(entry, nullptr);
    std::vector<std::string> paths;
    for (const auto& module : platform::ExecutableModules(*entry)) {
        EXPECT_TRUE(module.executable);
        paths.push_back(module.path);
    }
    // The module list must match the maps read independently, order included.
    EXPECT_EQ(paths, executableMappingsOf(child.id(), entry->executablePath));
    EXPECT_EQ(paths.front(), std::filesystem::read_symlink("/proc/self/exe").string());
    // The library is listed under its canonical path.
    EXPECT_NE(std::find(paths.begin(), paths.end(), std::filesystem::canonical(OV_PROJECT_LIBRARY).string()),
        paths.end());
}

TEST(Processes, PauseStopsTheProcessAndResumeContinuesItAsTheStateReadBackShows)
{
    ovtest::TempFolder folder;
    auto child = ChildProcess::Run(ovtest::Sleeper(folder, "napper"), { "30" });
    auto processes = platform::ProcessSnapshot();
    const auto entry = *EntryOf(processes, child.id());

    // The pause reports Done along with the state read back afterwards, 'T' for stopped.
    const auto paused = platform::PauseProcess(entry);
    EXPECT_EQ(paused.outcome, platform::StateChange::Outcome::Done);
    EXPECT_EQ(paused.state, 'T');
    int status = 0;
    // waitpid with WUNTRACED confirms the stop from the parent's side.
    ASSERT_EQ(::waitpid(child.id(), &status, WUNTRACED), child.id());
    EXPECT_TRUE(WIFSTOPPED(status));
    // Listing again leaves a stopped process stopped.
    processes = platform::ProcessSnapshot();
    EXPECT_EQ(EntryOf(processes, child.id())->state, 'T');

    // The entry taken before the pause still serves, since the child's id and start time are
    // unchanged.
    const auto resumed = platform::ResumeProcess(entry);
    EXPECT_EQ(resumed.outcome, platform::StateChange::Outcome::Done);
    EXPECT_FALSE(platform::IsStoppedState(resumed.state));
    // WCONTINUED confirms the child was continued.
    ASSERT_EQ(::waitpid(child.id(), &status, WCONTINUED), child.id());
    EXPECT_TRUE(WIFCONTINUED(status));
}

TEST(Processes, APausedProcessEndsWhenAskedAndTheEndIsConfirmed)
{
    ovtest::TempFolder folder;
    auto child = ChildProcess::Run(ovtest::Sleeper(folder, "napper"), { "30" });
    const auto processes = platform::ProcessSnapshot();
    const auto entry = *EntryOf(processes, child.id());
    // The child is stopped before the end is asked for, and ending it still succeeds, the child
    // dying of SIGTERM.
    ASSERT_EQ(platform::PauseProcess(entry).state, 'T');
    EXPECT_EQ(platform::EndProcess(entry, Grace), platform::EndOutcome::Ended);
    EXPECT_EQ(child.waitForSignal(), SIGTERM);
}

TEST(Processes, AnEndedOrReusedIdIsNeitherPausedNorReadNorEnded)
{
    ovtest::TempFolder folder;
    auto child = ChildProcess::Run(ovtest::Sleeper(folder, "napper"), { "30" });
    const auto processes = platform::ProcessSnapshot();
    auto entry = *EntryOf(processes, child.id());
    auto reused = entry;
    // A start time one off makes the entry describe another process with the same id: every call
    // treats it as Gone and the child keeps running.
    reused.startTime += 1;
    EXPECT_EQ(platform::PauseProcess(reused).outcome, platform::StateChange::Outcome::Gone);
    EXPECT_FALSE(platform::OpenProcessExecutable(reused));
    EXPECT_TRUE(platform::ExecutableModules(reused).empty());
    EXPECT_EQ(platform::EndProcess(reused, Grace), platform::EndOutcome::Gone);
    EXPECT_TRUE(child.running());

    ::kill(child.id(), SIGKILL);
    child.waitForSignal();
    // After the child is killed and reaped, even its true entry is Gone.
    EXPECT_EQ(platform::ResumeProcess(entry).outcome, platform::StateChange::Outcome::Gone);
    EXPECT_EQ(platform::EndProcess(entry, Grace), platform::EndOutcome::Gone);
}

TEST(Processes, ThisProcessAndProcessesOutsideTheScopeAreRefused)
{
    ovtest::TempFolder folder;
    auto child = ChildProcess::Run(ovtest::Sleeper(folder, "napper"), { "30" });
    {
        // Within this scope only this process and its children are listed, and acting on this
        // process itself is refused: EndProcesses reports none ended.
        ovtest::ScopedProcessScope scope(::getpid());
        const auto processes = platform::ProcessSnapshot();
        std::set<pid_t> ids;
        for (const auto& process : processes) {
            ids.insert(process.id);
            EXPECT_TRUE(process.id == ::getpid() || process.parentId == ::getpid()) << process.id;
        }
        EXPECT_TRUE(ids.contains(child.id()));
        const auto* self = EntryOf(processes, ::getpid());
        ASSERT_NE(self, nullptr);
        EXPECT_EQ(platform::PauseProcess(*self).outcome, platform::StateChange::Outcome::Refused);
        EXPECT_EQ(platform::EndProcesses({ *self }, Grace), 0u);
    }
    const auto processes = platform::ProcessSnapshot();
    const auto entry = *EntryOf(processes, child.id());
    // A scope around process 1 leaves this test's child out: the snapshot shrinks and pausing or
    // ending the child is refused while it keeps running.
    ovtest::ScopedProcessScope elsewhere(1);
    EXPECT_TRUE(platform::ProcessSnapshot().size() < processes.size());
    EXPECT_EQ(platform::PauseProcess(entry).outcome, platform::StateChange::Outcome::Refused);
    EXPECT_EQ(platform::EndProcess(entry, Grace), platform::EndOutcome::Refused);
    EXPECT_TRUE(child.running());
}

TEST(Processes, FileIsRunByItsOwnProgramAndByAProcessMappingItButNotByANamesake)
{
    ovtest::TempFolder folder;
    const auto detected = ovtest::Sleeper(folder, "here/x.exe");
    auto runsIt = ChildProcess::Run(detected, { "30" });
    // MapExecutable maps the file without running it, while the namesake runs a different file of
    // the same name in another folder.
    auto mapsIt = ChildProcess::MapExecutable(detected);
    auto namesake = ChildProcess::Run(ovtest::Sleeper(folder, "elsewhere/x.exe"), { "30" });
    // The test itself maps the file too: it must never be among the processes found.
    const int fd = ::open(detected.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // One page of the file mapped readable and executable, as a loaded module would be.
    void* mapping = ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE, fd, 0);
    ASSERT_NE(mapping, MAP_FAILED);

    struct stat info { };
    ASSERT_EQ(::stat(detected.c_str(), &info), 0);
    // Processes are matched by device and inode, so the namesake is not found, and the test's own
    // mapping is left out.
    const auto found = platform::RunningFiles().processesRunning({ info.st_dev, info.st_ino });
    std::set<pid_t> ids;
    for (const auto& process : found)
        ids.insert(process.id);
    EXPECT_EQ(ids, (std::set<pid_t> { runsIt.id(), mapsIt.id() }));

    // Both found processes end on SIGTERM within the grace, while the namesake goes on running.
    EXPECT_EQ(platform::EndProcesses(found, Grace), 2u);
    EXPECT_EQ(runsIt.waitForSignal(), SIGTERM);
    EXPECT_EQ(mapsIt.waitForSignal(), SIGTERM);
    EXPECT_TRUE(namesake.running());
    ::munmap(mapping, 4096);
    ::close(fd);
}

TEST(Processes, AProcessThatIgnoresTheRequestIsKilledAfterTheGrace)
{
    // The child ignores SIGTERM, so only the kill after the 100 ms grace can end it, as the
    // SIGKILL seen by waitForSignal shows.
    auto stubborn = ChildProcess::IgnoringTermination();
    const auto processes = platform::ProcessSnapshot();
    const auto* entry = EntryOf(processes, stubborn.id());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(platform::EndProcesses({ *entry }, std::chrono::milliseconds(100)), 1u);
    EXPECT_EQ(stubborn.waitForSignal(), SIGKILL);
}

TEST(Processes, AnIdThatNowBelongsToAnotherStartIsLeftAlone)
{
    auto child = ChildProcess::IgnoringTermination();
    const auto processes = platform::ProcessSnapshot();
    const auto* entry = EntryOf(processes, child.id());
    ASSERT_NE(entry, nullptr);
    auto stale = *entry;
    stale.startTime += 1;
    // With its start time off, the entry counts as no process ended, and the child, which ignores
    // SIGTERM, still runs, so no kill followed the grace either.
    EXPECT_EQ(platform::EndProcesses({ stale }, std::chrono::milliseconds(100)), 0u);
    EXPECT_TRUE(child.running());
}

} // namespace
