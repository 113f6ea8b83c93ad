// The process scanner on the test's own children: its events, pauses and cancels from
// inside them, the system processes, and ending what it listed.
#include "tools/process-manager/clsScanProc.h"
#include "platform/Drives.h"
#include "platform/EventPump.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/Sleepers.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ScopedEventWait = ovtest::ScopedSeam<std::function<void()>, &platform::SetEventWait>;

// Records one CurrentProcess call. modules holds the count as the scanner passed it in, before the
// handler may set it to 0.
struct Reported {
    std::string name;
    std::string path;
    std::int32_t id;
    std::int32_t modules;
};

// Records one CurrentModule call.
struct ModuleRow {
    std::string processName;
    std::int32_t id;
    std::string name;
    std::string path;
};

// Fixture that wires all three scanner callbacks into vectors. The process scope is set from this
// process's own id, and listings are compared with platform::ProcessSnapshot under that same
// scope.
class ScanProc : public ::testing::Test {
protected:
    ovtest::ScopedProcessScope scope { ::getpid() };
    ovtest::TempFolder folder;
    clsScanProc scanner;
    std::vector<Reported> processes;
    std::vector<ModuleRow> modules;
    std::vector<std::int32_t> done;
    // Set the reported module count to 0 for every process but this one.
    std::int32_t expanded = -1;

    ScanProc()
    {
        // The count is passed by reference. Setting it to 0 for every process except expanded
        // means module rows arrive only for that one process.
        scanner.CurrentProcess = [this](const std::string& name, const std::string& path, std::int32_t id, std::int32_t& count) {
            processes.push_back({ name, path, id, count });
            if (id != expanded)
                count = 0;
        };
        scanner.CurrentModule = [this](const std::string& processName, std::int32_t id, const std::string& name,
                                    const std::string& path) { modules.push_back({ processName, id, name, path }); };
        // DoneScanning receives the total by reference. Each finished scan appends one entry, so
        // done.size() counts completed scans.
        scanner.DoneScanning = [this](std::int32_t& total) { done.push_back(total); };
    }

    // Linear search by id. The returned pointer points into processes, so a later clear or
    // push_back invalidates it.
    const Reported* reported(pid_t id) const
    {
        for (const auto& each : processes) {
            if (each.id == id)
                return &each;
        }
        return nullptr;
    }
};

TEST_F(ScanProc, ReportsEachProcessWithItsNamePathIdAndModulesOfTheExpandedOneOnly)
{
    const auto program = ovtest::Sleeper(folder, "bin/napper");
    auto napper = ovtest::RunSleeper(program);
    // This child maps OV_PROJECT_LIBRARY, so it has several modules. It becomes the expanded
    // process before the scan starts.
    auto loader = ovtest::ChildProcess::LoadLibrary(OV_PROJECT_LIBRARY);
    expanded = loader.id();
    scanner.ProcessModules = true;
    scanner.BeginScanning();

    // Exactly one DoneScanning call, and its total equals the number of processes reported.
    ASSERT_EQ(done, std::vector<std::int32_t> { static_cast<std::int32_t>(processes.size()) });
    EXPECT_EQ(scanner.TotalProcesses(), static_cast<std::int16_t>(processes.size()));
    EXPECT_FALSE(scanner.Scanning());
    std::vector<platform::ProcessEntry> listing = platform::ProcessSnapshot();
    // With system processes off and no ended children, the scan reports exactly as many processes
    // as the snapshot lists.
    ASSERT_EQ(processes.size(), listing.size());

    const auto* sleeper = reported(napper.id());
    ASSERT_NE(sleeper, nullptr);
    EXPECT_EQ(sleeper->name, "napper");
    // Paths are shown in their Windows form on the drive table.
    EXPECT_EQ(sleeper->path, platform::ShownPathOf(program));
    const auto* loading = reported(loader.id());
    ASSERT_NE(loading, nullptr);
    const auto* loaderEntry = scanner.ListedProcess(loader.id());
    ASSERT_NE(loaderEntry, nullptr);
    const auto expected = platform::ExecutableModules(*loaderEntry);
    // The count handed to CurrentProcess is the full ExecutableModules size, taken before the
    // handler zeroes it.
    EXPECT_EQ(loading->modules, static_cast<std::int32_t>(expected.size()));

    std::vector<std::string> paths;
    for (const auto& row : modules) {
        EXPECT_EQ(row.id, loader.id());
        EXPECT_EQ(row.processName, "") << "the id walk hands no name to its modules";
        // The module name is whatever follows the last backslash. If there is none, rfind gives
        // npos, npos + 1 wraps to 0, and the name is the whole path.
        EXPECT_EQ(row.name, row.path.substr(row.path.rfind('\\') + 1));
        paths.push_back(row.path);
    }
    std::vector<std::string> later;
    // Entry 0 of ExecutableModules is not reported through CurrentModule. The module rows match
    // entries 1 onward, in order.
    for (std::size_t i = 1; i < expected.size(); ++i)
        later.push_back(platform::ShownPathOf(expected[i].path));
    EXPECT_EQ(paths, later);
    // canonical resolves links, so the expected path takes the same form as the mapped library's
    // path.
    EXPECT_NE(std::find(paths.begin(), paths.end(), platform::ShownPathOf(std::filesystem::canonical(OV_PROJECT_LIBRARY))),
        paths.end());
}

TEST_F(ScanProc, ProcessesWithoutAnExecutableAreReportedOnlyAsSystemProcesses)
{
    // Like a kernel thread, it runs and maps nothing.
    auto zombie = ovtest::ChildProcess::Ended();
    const pid_t ended = zombie.id();
    scanner.BeginScanning();
    // With SystemProcesses off, a process that maps no executable is skipped entirely.
    EXPECT_EQ(reported(ended), nullptr);
    const auto without = processes.size();
    EXPECT_EQ(done.back(), static_cast<std::int32_t>(without));

    processes.clear();
    scanner.SystemProcesses = true;
    scanner.BeginScanning();
    const auto* system = reported(ended);
    ASSERT_NE(system, nullptr);
    // With SystemProcesses on, that process is reported with the path "SYSTEM" and a count of 1,
    // and the DoneScanning total grows by exactly one.
    EXPECT_EQ(system->path, "SYSTEM");
    EXPECT_EQ(system->modules, 1);
    EXPECT_EQ(processes.size(), without + 1);
    EXPECT_EQ(done.back(), static_cast<std::int32_t>(without + 1));
}

TEST_F(ScanProc, APauseFromAnEventWaitsForEventsUntilResumedAndANestedBeginOnlyResumes)
{
    auto first = ovtest::RunSleeper(ovtest::Sleeper(folder, "one"));
    auto second = ovtest::RunSleeper(ovtest::Sleeper(folder, "two"));
    int waits = 0;
    bool scanningWhilePaused = true;
    // The platform's event wait is replaced for this test's scope. The scanner calls it while
    // paused, and this hook resumes the scan.
    ScopedEventWait wait([&] {
        ++waits;
        scanningWhilePaused = scanner.Scanning();
        scanner.BeginScanning(); // ends the pause; starts nothing
    });
    scanner.CurrentProcess = [&](const std::string& name, const std::string&, std::int32_t id, std::int32_t&) {
        processes.push_back({ name, {}, id, 0 });
        // Pausing on the first report makes the scanner wait before the next process. Inside that
        // wait Scanning() reads false, and there is only the one wait.
        if (processes.size() == 1)
            scanner.PauseScanning();
    };
    scanner.BeginScanning();
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(scanningWhilePaused);
    EXPECT_EQ(done.size(), 1u);
    // After the resume, the same scan reaches every process and ends with a single DoneScanning.
    EXPECT_EQ(processes.size(), platform::ProcessSnapshot().size());
}

TEST_F(ScanProc, ACancelFromAnEventEndsTheScanWhichStillReportsItsEndAndCanRunAgain)
{
    auto first = ovtest::RunSleeper(ovtest::Sleeper(folder, "one"));
    auto second = ovtest::RunSleeper(ovtest::Sleeper(folder, "two"));
    scanner.CurrentProcess = [&](const std::string& name, const std::string&, std::int32_t id, std::int32_t&) {
        processes.push_back({ name, {}, id, 0 });
        // Pausing and then cancelling in one callback stops the scan after the first process, with
        // no wait. DoneScanning still runs, with total 1.
        scanner.PauseScanning();
        scanner.CancelScanning(); // also ends the pause
    };
    scanner.BeginScanning();
    EXPECT_EQ(processes.size(), 1u);
    EXPECT_EQ(done, std::vector<std::int32_t> { 1 });
    // With the callback cleared, a second scan runs to the end, so a cancelled scanner can be
    // reused. Its total matches the full snapshot.
    scanner.CurrentProcess = {};
    scanner.BeginScanning();
    EXPECT_EQ(done.back(), static_cast<std::int32_t>(platform::ProcessSnapshot().size()));
}

TEST_F(ScanProc, AFailedListingRaisesAnErrorAndALaterScanStillRuns)
{
    {
        // A scope built from 1 << 30 makes the listing fail. The inner block ends that scope
        // before the last scan.
        ovtest::ScopedProcessScope nowhere(1 << 30);
        try {
            scanner.BeginScanning();
            ADD_FAILURE() << "no error";
        } catch (const ScanProcError& error) {
            EXPECT_NE(error.number(), 0);
            EXPECT_STRNE(error.what(), "");
        }
        // A failed listing leaves Scanning() false and never calls DoneScanning.
        EXPECT_FALSE(scanner.Scanning());
        EXPECT_TRUE(done.empty());
    }
    scanner.BeginScanning();
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(ScanProc, EndsOnlyAProcessItListedThatStillHoldsItsId)
{
    auto child = ovtest::RunSleeper(ovtest::Sleeper(folder, "victim"));
    auto bystander = ovtest::RunSleeper(ovtest::Sleeper(folder, "bystander"));
    std::int32_t last = -1;
    // Before any scan there is no listing, so even -1 fails.
    EXPECT_FALSE(scanner.TerminateProcess(last)); // no scan yet
    std::int32_t notListed = child.id();
    // A running child that has not been listed yet also fails. Ids are checked against the last
    // scan's listing.
    EXPECT_FALSE(scanner.TerminateProcess(notListed));
    EXPECT_TRUE(child.running());

    scanner.BeginScanning();
    std::int32_t self = ::getpid();
    // This process's own id is listed, but TerminateProcess still refuses it.
    EXPECT_FALSE(scanner.TerminateProcess(self));
    std::int32_t id = child.id();
    // Success sends SIGTERM, which waitForSignal then observes.
    EXPECT_TRUE(scanner.TerminateProcess(id));
    EXPECT_EQ(child.waitForSignal(), SIGTERM);
    EXPECT_FALSE(scanner.TerminateProcess(id)); // ended: the listing no longer names a process
    EXPECT_TRUE(bystander.running());

    // ErrorOnFail turns the same false result into a ScanProcError.
    scanner.ErrorOnFail = true;
    EXPECT_THROW(scanner.TerminateProcess(id), ScanProcError);
}

TEST_F(ScanProc, MinusOneEndsTheProcessBeingReportedAndNamesIt)
{
    auto child = ovtest::RunSleeper(ovtest::Sleeper(folder, "current"));
    // With ForceOldMethod the snapshot walk is used. There, -1 means the process being reported,
    // and TerminateProcess writes the ended id back through its reference.
    scanner.ForceOldMethod = true;
    std::int32_t named = 0;
    bool ended = false;
    scanner.CurrentProcess = [&](const std::string&, const std::string&, std::int32_t id, std::int32_t&) {
        if (id != child.id())
            return;
        std::int32_t current = -1;
        ended = scanner.TerminateProcess(current);
        named = current;
    };
    scanner.BeginScanning();
    EXPECT_TRUE(ended);
    EXPECT_EQ(named, child.id());
    EXPECT_EQ(child.waitForSignal(), SIGTERM);
}

TEST_F(ScanProc, TheSnapshotWalkNamesEachProcessItsModulesAndTheOneBeingReported)
{
    auto loader = ovtest::ChildProcess::LoadLibrary(OV_PROJECT_LIBRARY);
    auto zombie = ovtest::ChildProcess::Ended();
    expanded = loader.id();
    scanner.ProcessModules = true;
    scanner.SystemProcesses = true;
    // For each walk: the process name the module rows carry, the name the ended child gets, and
    // whether -1 ends the current process.
    struct Case {
        bool forceOldMethod;
        std::string moduleProcessName;
        std::string systemName;
        bool minusOneEnds;
    };
    const Case cases[] = {
        { false, "", "[System Process]", false },
        { true, "", "", true }, // the snapshot's names, filled in from the first scan
    };
    for (Case c : cases) {
        // These names come from the listing left by the previous iteration's scan, so the second
        // case relies on the first having run.
        if (c.forceOldMethod) {
            c.moduleProcessName = scanner.ListedProcess(loader.id())->name;
            c.systemName = scanner.ListedProcess(zombie.id())->name;
        }
        processes.clear();
        modules.clear();
        scanner.ForceOldMethod = c.forceOldMethod;
        std::int32_t current = 0;
        // A fresh sleeper for each case, with a different name so the two paths differ.
        auto child = ovtest::RunSleeper(ovtest::Sleeper(folder, c.forceOldMethod ? "old" : "new"));
        bool ended = false;
        scanner.CurrentProcess = [&](const std::string& name, const std::string& path, std::int32_t id, std::int32_t& count) {
            processes.push_back({ name, path, id, count });
            if (id != expanded)
                count = 0;
            if (id == child.id()) {
                // current is set to -1 before each call because TerminateProcess may overwrite it
                // with the id it ended.
                current = -1;
                ended = scanner.TerminateProcess(current);
            }
        };
        scanner.BeginScanning();
        SCOPED_TRACE(c.forceOldMethod);
        ASSERT_FALSE(modules.empty());
        for (const auto& row : modules)
            EXPECT_EQ(row.processName, c.moduleProcessName);
        ASSERT_NE(reported(zombie.id()), nullptr);
        EXPECT_EQ(reported(zombie.id())->name, c.systemName);
        EXPECT_EQ(reported(loader.id())->name, scanner.ListedProcess(loader.id())->name);
        EXPECT_EQ(ended, c.minusOneEnds);
        EXPECT_EQ(current, c.minusOneEnds ? child.id() : -1);
        // ProcessTerminated reads false after the scan, even when the snapshot walk ended a
        // process during it.
        EXPECT_FALSE(scanner.ProcessTerminated());
    }
}

} // namespace
