// Process snapshots, the processes that run a file, and ending them.
#include "platform/Processes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SandboxDrive.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using ovtest::ChildProcess;

namespace {

constexpr auto Grace = std::chrono::milliseconds(2000);

std::filesystem::path copyOfSleep(const ovtest::TempFolder& folder, const std::string& relative)
{
    const auto target = folder.path() / relative;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file("/bin/sleep", target);
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    return target;
}

const platform::ProcessEntry* entryOf(const std::vector<platform::ProcessEntry>& processes, pid_t id)
{
    for (const auto& process : processes) {
        if (process.id == id)
            return &process;
    }
    return nullptr;
}

TEST(Processes, SnapshotNamesEachProcessWithItsExecutableParentAndStart)
{
    ovtest::TempFolder folder;
    auto child = ChildProcess::Run(copyOfSleep(folder, "bin/napper"), { "30" });
    const auto processes = platform::ProcessSnapshot();
    const auto* entry = entryOf(processes, child.id());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "napper");
    EXPECT_EQ(entry->parentId, ::getpid());
    EXPECT_EQ(entry->executablePath, (folder.path() / "bin/napper").string());
    struct stat info { };
    ASSERT_EQ(::stat((folder.path() / "bin/napper").c_str(), &info), 0);
    EXPECT_EQ(entry->executable, (platform::FileIdentity { info.st_dev, info.st_ino }));
    EXPECT_GT(entry->startTime, 0u);
}

TEST(Processes, FileIsRunByItsOwnProgramAndByAProcessMappingItButNotByANamesake)
{
    ovtest::TempFolder folder;
    const auto detected = copyOfSleep(folder, "here/x.exe");
    auto runsIt = ChildProcess::Run(detected, { "30" });
    auto mapsIt = ChildProcess::MapExecutable(detected);
    auto namesake = ChildProcess::Run(copyOfSleep(folder, "elsewhere/x.exe"), { "30" });
    // The test itself maps the file too: it must never be among the processes found.
    const int fd = ::open(detected.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    void* mapping = ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE, fd, 0);
    ASSERT_NE(mapping, MAP_FAILED);

    struct stat info { };
    ASSERT_EQ(::stat(detected.c_str(), &info), 0);
    const auto found = platform::ProcessesRunningFile({ info.st_dev, info.st_ino });
    std::set<pid_t> ids;
    for (const auto& process : found)
        ids.insert(process.id);
    EXPECT_EQ(ids, (std::set<pid_t> { runsIt.id(), mapsIt.id() }));

    EXPECT_EQ(platform::EndProcesses(found, Grace), 2u);
    EXPECT_EQ(runsIt.waitForSignal(), SIGTERM);
    EXPECT_EQ(mapsIt.waitForSignal(), SIGTERM);
    EXPECT_TRUE(namesake.running());
    ::munmap(mapping, 4096);
    ::close(fd);
}

TEST(Processes, AProcessThatIgnoresTheRequestIsKilledAfterTheGrace)
{
    auto stubborn = ChildProcess::IgnoringTermination();
    const auto processes = platform::ProcessSnapshot();
    const auto* entry = entryOf(processes, stubborn.id());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(platform::EndProcesses({ *entry }, std::chrono::milliseconds(100)), 1u);
    EXPECT_EQ(stubborn.waitForSignal(), SIGKILL);
}

TEST(Processes, AnIdThatNowBelongsToAnotherStartIsLeftAlone)
{
    auto child = ChildProcess::IgnoringTermination();
    const auto processes = platform::ProcessSnapshot();
    const auto* entry = entryOf(processes, child.id());
    ASSERT_NE(entry, nullptr);
    auto stale = *entry;
    stale.startTime += 1;
    EXPECT_EQ(platform::EndProcesses({ stale }, std::chrono::milliseconds(100)), 0u);
    EXPECT_TRUE(child.running());
}

} // namespace
