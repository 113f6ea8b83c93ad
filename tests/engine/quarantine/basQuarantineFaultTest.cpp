// The store under faults: the process killed between any two steps, a full disk, a
// read-only mount. Afterwards the file is always somewhere, whole.
#include "engine/quarantine/basQuarantine.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/TmpfsMount.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using basQuarantine::QuarantineFolder;
using basQuarantine::QuarantineResult;
using basQuarantine::RestoreResult;

// SetUp makes the folder Q below the drive, and the store reaches it by this Windows path.
constexpr const char* Folder = "C:\\Q";

// Fills the content from a fixed seed, so every round and every run writes the same bytes.
std::string incompressible(std::size_t size)
{
    std::mt19937 random(99);
    std::string bytes(size, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

// Runs the operation in a child that kills itself at its `stopAt`-th step; returns the
// number of steps when the operation ran to its end instead.
template <typename Operation> int runKilledAt(int stopAt, Operation operation)
{
    // The hook is called once per step and counts the calls. When the count reaches stopAt, the
    // child kills itself with SIGKILL, so nothing of its own can clean up.
    const pid_t child = ::fork();
    if (child == 0) {
        int steps = 0;
        // With stopAt 0 the count never matches, so the operation runs whole and its step count
        // becomes the exit code. WEXITSTATUS keeps only the low 8 bits.
        operation([&] {
            if (++steps == stopAt)
                ::raise(SIGKILL);
        });
        ::_exit(steps);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by the signal did not exit, so -1 means it died where it was told to.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class QuarantineFaults : public testing::Test {
protected:
    void SetUp() override { drive.folder().makeFolder("Q"); }
    std::filesystem::path disk(const std::string& relative) const { return drive.folder().path() / relative; }

    // The file is either at its place, whole, or in a quarantine file that restores to
    // it; the listing works and shows at most that one file.
    void expectNothingLost(const std::string& content, const std::string& where)
    {
        const auto entries = basQuarantine::ListQuarantine(QuarantineFolder(Folder));
        ASSERT_LE(entries.size(), 1u) << where;
        // A whole file at its place is enough. Otherwise the one quarantine file must restore it.
        if (std::filesystem::exists(disk("a/x.exe")) && ovtest::ReadAll(disk("a/x.exe")) == content)
            return;
        ASSERT_EQ(entries.size(), 1u) << where << ": neither the file nor its quarantine file";
        const auto restored = basQuarantine::RestoreQuarantined(
            QuarantineFolder(Folder), entries[0].quarantinePath, { "C:\\a", "x.exe" }, false);
        ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << where << ": " << restored.reason;
        EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), content) << where;
    }

    // Empties Q between rounds, so each run starts with no quarantine file.
    void clearQuarantine()
    {
        for (const auto& entry : std::filesystem::directory_iterator(disk("Q")))
            std::filesystem::remove(entry.path());
    }

    ovtest::SandboxDrive drive;
    basRandomNum::Generator random = basRandomNum::SeededGenerator();
};

TEST_F(QuarantineFaults, KilledBetweenAnyTwoStepsOfAQuarantine)
{
    // A first run with stopAt 0 counts the steps. Then the operation is killed once at each step,
    // from the first to the last.
    const std::string content = "MZ" + std::string(5000, 'q') + incompressible(3000);
    auto quarantine = [&](const basQuarantine::StepHook& hook) {
        // What is left on disk is the point, whatever the run reports.
        (void)basQuarantine::QuarantineFile(
            QuarantineFolder(Folder), ovtest::JudgedAtWindowsPath("C:\\a\\x.exe"), random, hook);
    };
    drive.folder().write("a/x.exe", content);
    const int steps = runKilledAt(0, quarantine);
    // A run of fewer than 4 steps would leave too few places to kill it for the test to mean much.
    ASSERT_GE(steps, 4);
    for (int stopAt = 1; stopAt <= steps; ++stopAt) {
        // Each round starts from the same state: Q empty and the file written afresh.
        clearQuarantine();
        drive.folder().write("a/x.exe", content);
        // -1 shows the child really died at that step rather than running past it.
        ASSERT_EQ(runKilledAt(stopAt, quarantine), -1);
        expectNothingLost(content, "killed at step " + std::to_string(stopAt));
    }
}

TEST_F(QuarantineFaults, KilledBetweenAnyTwoStepsOfARestore)
{
    const std::string content = incompressible(4000);
    auto restore = [&](const basQuarantine::StepHook& hook) {
        // The listing runs in the child, and at() throws if the quarantine file is gone.
        const auto entries = basQuarantine::ListQuarantine(QuarantineFolder(Folder));
        (void)basQuarantine::RestoreQuarantined(
            QuarantineFolder(Folder), entries.at(0).quarantinePath, { "C:\\a", "x.exe" }, false, hook);
    };
    // Each round quarantines in the parent with no hook, so every killed restore starts from one
    // fresh quarantine file.
    auto quarantineAgain = [&] {
        clearQuarantine();
        drive.folder().write("a/x.exe", content);
        ASSERT_EQ(
            basQuarantine::QuarantineFile(QuarantineFolder(Folder), ovtest::JudgedAtWindowsPath("C:\\a\\x.exe"), random)
                .outcome,
            QuarantineResult::Outcome::Moved);
    };
    quarantineAgain();
    const int steps = runKilledAt(0, restore);
    ASSERT_GE(steps, 4);
    for (int stopAt = 1; stopAt <= steps; ++stopAt) {
        quarantineAgain();
        ASSERT_EQ(runKilledAt(stopAt, restore), -1);
        expectNothingLost(content, "killed at step " + std::to_string(stopAt));
    }
}

TEST_F(QuarantineFaults, ASourceWrittenToWhileItIsQuarantinedStays)
{
    // The source is 68 bytes. The first step appends 29 more, so it no longer matches what was
    // read.
    const std::string content = "MZ" + std::string(66, 'q');
    drive.folder().write("a/x.exe", content);
    bool appended = false;
    const auto result = basQuarantine::QuarantineFile(
        QuarantineFolder(Folder), ovtest::JudgedAtWindowsPath("C:\\a\\x.exe"), random, [&] {
            // std::exchange returns the old value, so only the first call of the hook appends.
            if (!std::exchange(appended, true))
                std::ofstream(disk("a/x.exe"), std::ios::app) << std::string(29, 'n');
        });
    EXPECT_EQ(result.outcome, QuarantineResult::Outcome::SourceChanged);
    EXPECT_EQ(result.reason, "it changed while it was quarantined");
    EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), content + std::string(29, 'n'));
    // An empty Q shows nothing of the copy is left behind.
    EXPECT_TRUE(std::filesystem::is_empty(disk("Q")));
}

TEST_F(QuarantineFaults, AQuarantineFileDamagedAfterItIsWrittenFailsTheReadBackAndKeepsTheSource)
{
    const std::string content = "MZ" + incompressible(6000);
    drive.folder().write("a/x.exe", content);
    int damaged = 0;
    // Flips every bit of the last byte of the first quarantine file whose name does not start with
    // '.'. The hook runs at every step, and damaged > 0 keeps it to one damage.
    const auto damageStored = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(disk("Q"))) {
            if (damaged > 0 || entry.path().filename().string().starts_with("."))
                continue;
            std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
            const auto last = static_cast<std::streamoff>(std::filesystem::file_size(entry.path()) - 1);
            file.seekg(last);
            const char byte = static_cast<char>(file.get());
            file.seekp(last);
            file.put(static_cast<char>(~byte));
            ++damaged;
        }
    };
    const auto result = basQuarantine::QuarantineFile(
        QuarantineFolder(Folder), ovtest::JudgedAtWindowsPath("C:\\a\\x.exe"), random, damageStored);
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(result.outcome, QuarantineResult::Outcome::Failed);
    EXPECT_EQ(result.reason, "the quarantine file did not read back as the file");
    EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), content);
    // The damaged file is removed, so the listing is empty and the source stays whole.
    EXPECT_TRUE(basQuarantine::ListQuarantine(QuarantineFolder(Folder)).empty());
}

TEST_F(QuarantineFaults, FullDiskKeepsTheSource)
{
    // A 64 KiB tmpfs over Q cannot hold the 200 KiB of random content. The test is skipped where
    // the mount cannot be made.
    ovtest::TmpfsMount small(disk("Q"), 64 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << ovtest::TmpfsMount::skipReason();
    const std::string content = incompressible(200 * 1024);
    drive.folder().write("a/x.exe", content);
    const auto result
        = basQuarantine::QuarantineFile(QuarantineFolder(Folder), ovtest::JudgedAtWindowsPath("C:\\a\\x.exe"), random);
    EXPECT_EQ(result.outcome, QuarantineResult::Outcome::Failed);
    EXPECT_EQ(result.reason, "the quarantine file could not be written: No space left on device");
    EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), content);
    // A full disk must not leave a partial quarantine file in Q.
    EXPECT_TRUE(std::filesystem::is_empty(disk("Q"))) << "the partial file is removed";
}

TEST_F(QuarantineFaults, ReadOnlyMountKeepsTheSourceAndTheRestoreTarget)
{
    ovtest::TmpfsMount mount(disk("ro"), 1024 * 1024);
    if (!mount.mounted())
        GTEST_SKIP() << ovtest::TmpfsMount::skipReason();
    // The file is written before the remount, because afterwards it could not be.
    drive.folder().write("ro/x.exe", "on a read-only mount");
    ASSERT_TRUE(mount.remountReadOnly());

    const auto quarantined
        = basQuarantine::QuarantineFile(QuarantineFolder(Folder), ovtest::JudgedAtWindowsPath("C:\\ro\\x.exe"), random);
    // The copy was stored but the source could not be deleted, so the store reports SourceKept and
    // returns the quarantine file's path.
    EXPECT_EQ(quarantined.outcome, QuarantineResult::Outcome::SourceKept);
    EXPECT_EQ(quarantined.reason, "it could not be deleted: Read-only file system");
    EXPECT_EQ(ovtest::ReadAll(disk("ro/x.exe")), "on a read-only mount");

    // Restoring into the same read-only folder under another name must fail, and the quarantine
    // file must stay listed.
    const auto restored = basQuarantine::RestoreQuarantined(
        QuarantineFolder(Folder), quarantined.quarantinePath, { "C:\\ro", "y.exe" }, false);
    EXPECT_EQ(restored.outcome, RestoreResult::Outcome::Failed);
    EXPECT_EQ(restored.reason, "the file could not be written: Read-only file system");
    EXPECT_EQ(basQuarantine::ListQuarantine(QuarantineFolder(Folder)).size(), 1u);
}

// A file written to while its quarantine reads it is no longer the file that was judged:
// it stays as it is, nothing is left in the quarantine, and the reason says it changed,
// as when the change comes after the reading.
TEST_F(QuarantineFaults, AFileWrittenWhileItIsReadStaysAndSaysItChanged)
{
    // The file is large, so the quarantine reads it in many reads and the append can land while
    // they go on.
    const std::string content = incompressible(24 * 1024 * 1024);
    const auto path = disk("a/x.exe");
    drive.folder().write("a/x.exe", content);
    // The judgement is taken before the watch and the writer start, so it describes the file as it
    // was written.
    const auto judged = ovtest::JudgedAt(path);
    // IN_ACCESS is reported when the file is read, so the first event marks the start of the
    // quarantine's reading.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, path.c_str(), IN_ACCESS), 0);
    // The writer adds a line as soon as the quarantine's first read has begun.
    std::thread writer([&] {
        char event[sizeof(inotify_event) + 256];
        pollfd waiting { watch, POLLIN, 0 };
        // The writer waits at most 30 seconds. Without an event nothing is appended, and the
        // outcome check then fails.
        if (::poll(&waiting, 1, 30'000) == 1 && ::read(watch, event, sizeof event) > 0)
            std::ofstream(path, std::ios::binary | std::ios::app) << "a line written meanwhile";
    });

    const auto result = basQuarantine::QuarantineFile(QuarantineFolder(Folder), judged, random);
    // Joining before the checks makes sure the append has finished.
    writer.join();
    ::close(watch);

    EXPECT_EQ(result.outcome, QuarantineResult::Outcome::SourceChanged);
    EXPECT_EQ(result.reason, "it changed while it was quarantined");
    EXPECT_EQ(ovtest::ReadAll(path), content + "a line written meanwhile");
    EXPECT_TRUE(std::filesystem::is_empty(disk("Q")));
}

} // namespace
