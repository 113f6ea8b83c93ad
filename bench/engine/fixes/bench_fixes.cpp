// Fix passes as the window runs them, through the window's own throttled event pump: "Fix
// All" with Delete and with Quarantine over 500 detected files while 3,000 sleeping
// children run, restoring those 500 files, and quarantining and restoring one large file.
// Each reports the time per file and the longest stretch in which the window's events
// could not run.
#include "engine/fixes/basFix.h"
#include "engine/quarantine/basQuarantine.h"
#include "platform/Drives.h"
#include "platform/EventPump.h"
#include "platform/JudgedFile.h"
#include "platform/Processes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Files fixed per pass; setCounters divides the total time by it, so 2,000 ms over 500 files
// reports 4 ms per file.
constexpr int Files = 500;
// Forked once for the whole run, so every fix runs with this many processes in the tree it looks
// at.
constexpr int Sleepers = 3000;
// As large as the largest file users met that freezes the window.
constexpr std::int64_t LargeFileBytes = 139'000'000;

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// One detection row: the judged file, and the status text the fix writes back through
// setRowStatus.
struct Row {
    std::optional<platform::JudgedFile> file;
    std::string status;
};

// An in-memory result list in place of the window's: row keys are indices into rows, every row
// counts as checked, and nothing is drawn.
class BenchLists final : public DetectionLists {
public:
    std::vector<Row> rows;

    // Each row becomes a fix item keyed by its index, so a key stays meaningful only until
    // removeRow shifts the rows after it.
    std::vector<FixItem> fixItems(ResultList, bool) override
    {
        std::vector<FixItem> items;
        for (std::size_t i = 0; i < rows.size(); ++i)
            items.push_back({ i, rows[i].file });
        return items;
    }
    // A key selects only while it indexes an existing row.
    bool checkAndSelectRow(ResultList, std::uint64_t key) override { return key < rows.size(); }
    bool setRowStatus(ResultList, std::uint64_t key, const std::string& status, std::int32_t, const std::string&) override
    {
        // Keys past the end, as after a removal, are refused with false instead of writing.
        if (key >= rows.size())
            return false;
        rows[key].status = status;
        return true;
    }
    std::int32_t rowCount(ResultList) override { return static_cast<std::int32_t>(rows.size()); }
    bool rowChecked(ResultList, std::int32_t) override { return true; }
    // Row numbers here are 1-based: row 1 erases rows[0].
    void removeRow(ResultList, std::int32_t row) override { rows.erase(rows.begin() + (row - 1)); }
    void clearList(ResultList) override { rows.clear(); }
};

// A window with every switch off and no drawing; only the detected-count label is kept, since make
// sets it and the fix can read it back.
class BenchWindow final : public ScanWindow {
public:
    bool settingChecked(Switch) override { return false; }
    void addDetectionRow(ResultList, const std::string&, const std::string&, const platform::JudgedFile&,
        const std::string&, const std::string&, std::int32_t, std::int32_t) override
    {
    }
    std::int32_t rowCount(ResultList) override { return 0; }
    void setLabel(ScanLabel, const std::string& text) override { detected = text; }
    std::string label(ScanLabel) override { return detected; }
    void setLabelColour(ScanLabel, std::uint32_t) override { }
    void showMessage(const std::string&, const std::string&, std::int32_t) override { }
    void reportFileError(const std::string&, const std::string&) override { }
    std::string unreadReport() override { return {}; }

    std::string detected;
};

// Children that sleep until the benchmark ends; the fixes look only at this process's tree.
class SleepingChildren {
public:
    // The scope is set to this process before any child exists. Each child pauses until the
    // destructor's SIGKILL; a failed fork is skipped, so fewer than count children may run.
    explicit SleepingChildren(int count)
    {
        platform::SetProcessScope(static_cast<std::int32_t>(::getpid()));
        for (int i = 0; i < count; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::pause();
                ::_exit(0);
            }
            if (child > 0)
                m_children.push_back(child);
        }
    }
    // All children are killed first and then each is reaped, so none is left a zombie.
    ~SleepingChildren()
    {
        for (const pid_t child : m_children)
            ::kill(child, SIGKILL);
        for (const pid_t child : m_children)
            ::waitpid(child, nullptr, 0);
    }

private:
    std::vector<pid_t> m_children;
};

// The window's own throttled pump, with a clock read in place of the window system's
// pump: the longest time in which the window's events could not have run.
class PumpGaps {
public:
    // Installs the throttled pump with a clock read in the window system's place and keeps the
    // pump it replaced, which the destructor puts back; copying is deleted so only one instance
    // restores it.
    PumpGaps()
    {
        m_previous = platform::SetEventPump(platform::ThrottledPump(
            [this] {
                if (!m_watching)
                    return;
                // Each pump call while watching closes a gap: with calls at 0, 30 and 90 ms and
                // stop at 100 ms the gaps are 30, 60 and 10, so the longest is 60 ms.
                const auto now = Clock::now();
                m_longest = std::max(m_longest, now - m_last);
                m_last = now;
            },
            platform::WindowPumpInterval));
    }
    ~PumpGaps() { platform::SetEventPump(std::move(m_previous)); }
    PumpGaps(const PumpGaps&) = delete;
    PumpGaps& operator=(const PumpGaps&) = delete;

    // Only the gaps between start and stop count, not those of the setting up.
    void start()
    {
        m_watching = true;
        m_last = Clock::now();
    }
    // The stretch from the last pump call to the end of the step counts too. m_longest is never
    // reset, so one PumpGaps keeps the longest over all its start and stop pairs.
    void stop()
    {
        m_watching = false;
        m_longest = std::max(m_longest, Clock::now() - m_last);
    }
    double longestMs() const { return Milliseconds(m_longest).count(); }

private:
    std::function<void()> m_previous;
    bool m_watching = false;
    Clock::time_point m_last;
    Clock::duration m_longest {};
};

// The file is opened only for the judging call and closed straight after; the result is taken out
// of the optional.
platform::JudgedFile judge(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    auto judged = platform::JudgedFileOfDescriptor(fd);
    ::close(fd);
    return *judged;
}

// The folder name carries the process id, so runs at the same time do not share files.
std::filesystem::path benchFolder(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

// A detected file's bytes: an executable's mix of repeated and varied bytes.
std::string detectedBytes(std::size_t size, std::uint32_t seed)
{
    // Seeding with the file's number makes every file's bytes differ, yet repeat from run to run.
    std::mt19937 noise(seed);
    std::string bytes(size, '\0');
    // Every fourth byte is random and the rest count up modulo 64: bytes 0 to 7 are r, 1, 2, 3, r,
    // 5, 6, 7.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = i % 4 == 0 ? static_cast<char>(noise()) : static_cast<char>(i % 64);
    return bytes;
}

// Detected files on disk, the list and window that describe them, and the fix target built over
// both.
struct Detections {
    std::filesystem::path found;
    std::filesystem::path quarantine;
    BenchLists lists;
    BenchWindow window;
    basRandomNum::Generator random = basRandomNum::SeededGenerator();
    // target refers to lists, window and random, so these must stay declared above it: members are
    // built in declaration order.
    FixTarget target { lists, window, {}, random };

    explicit Detections(const char* name)
        : found(benchFolder(name) / "found")
        , quarantine(benchFolder(name) / "Quarantine")
    {
        // The quarantine folder is given in the engine's drive form, and is empty when the drive
        // table cannot map it.
        target.quarantineFolder = platform::DriveTable::current().toWindows(quarantine).value_or("");
    }
    // found and Quarantine share one parent, so removing it clears both.
    ~Detections() { std::filesystem::remove_all(found.parent_path()); }

    void make(int count, std::size_t size)
    {
        // Each make starts from an empty tree, dropping the previous iteration's fixed and
        // quarantined files.
        std::filesystem::remove_all(found.parent_path());
        std::filesystem::create_directories(found);
        std::filesystem::create_directories(quarantine);
        lists.rows.clear();
        for (int i = 0; i < count; ++i) {
            const auto path = found / ("detected" + std::to_string(i) + ".exe");
            std::ofstream(path, std::ios::binary) << detectedBytes(size, static_cast<std::uint32_t>(i));
            lists.rows.push_back({ judge(path), {} });
        }
        // The label text matches the count of rows just made.
        window.detected = ": " + std::to_string(count) + " File[s]";
    }

    // Restores every quarantined file to its former place, as Restore Selected does.
    void restoreAll()
    {
        const basQuarantine::QuarantineFolder folder(target.quarantineFolder);
        for (const auto& entry : basQuarantine::ListQuarantine(folder)) {
            // A file whose former place cannot be found, or any restore not reported as Restored,
            // throws and ends the benchmark.
            const auto place = basQuarantine::FormerPlaceOf(entry.formerPath);
            if (!place || basQuarantine::RestoreQuarantined(folder, entry.quarantinePath, *place, false).outcome
                    != basQuarantine::RestoreResult::Outcome::Restored)
                throw std::runtime_error("not restored: " + entry.quarantinePath);
        }
    }
};

// Runs one step, watching the pump's gaps; how long it took.
template <typename Step> Clock::duration timed(PumpGaps& gaps, Step step)
{
    // The time also includes the pump watch's start and stop around the step.
    const auto start = Clock::now();
    gaps.start();
    step();
    gaps.stop();
    return Clock::now() - start;
}

void setCounters(benchmark::State& state, Clock::duration total, int files, const PumpGaps& gaps)
{
    // Time is averaged over files and iterations: with Iterations(1), 500 files and a total of
    // 2,000 ms, this gives 4.
    state.counters["ms_per_file"]
        = Milliseconds(total).count() / (static_cast<double>(files) * static_cast<double>(state.iterations()));
    state.counters["longest_gap_ms"] = gaps.longestMs();
}

// Action 0 deletes, 1 quarantines.
void FixAllAmongSleepers(benchmark::State& state)
{
    // Being static, the children forked on the first run survive into the second action's run and
    // are killed at exit.
    static SleepingChildren children(Sleepers);
    Detections detections("orvalis-bench-fixes");
    PumpGaps gaps;
    Clock::duration total {};
    // 0 or 1, from the Arg registrations below.
    const auto action = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        // Making the files happens while timing is paused, so only FixItems is timed.
        state.PauseTiming();
        detections.make(Files, 4096);
        state.ResumeTiming();
        total += timed(gaps, [&] { basFix::FixItems(detections.target, 0, ResultList::ScanResults, action); });
    }
    setCounters(state, total, Files, gaps);
}

void RestoreAll(benchmark::State& state)
{
    Detections detections("orvalis-bench-restore");
    PumpGaps gaps;
    Clock::duration total {};
    for (auto _ : state) {
        state.PauseTiming();
        detections.make(Files, 4096);
        // Quarantining (action 1) happens while timing is paused, so only the restore is timed.
        basFix::FixItems(detections.target, 0, ResultList::ScanResults, 1);
        state.ResumeTiming();
        total += timed(gaps, [&] { detections.restoreAll(); });
    }
    setCounters(state, total, Files, gaps);
}

// Quarantines one large file, then restores it: each step's time and longest gap.
void LargeFile(benchmark::State& state)
{
    Detections detections("orvalis-bench-large");
    for (auto _ : state) {
        state.PauseTiming();
        detections.make(1, static_cast<std::size_t>(LargeFileBytes));
        state.ResumeTiming();
        // A fresh watch for each step keeps the quarantine's longest gap apart from the restore's.
        PumpGaps quarantineGaps;
        const auto quarantine = timed(
            quarantineGaps, [&] { basFix::FixItems(detections.target, 0, ResultList::ScanResults, 1); });
        // The status must be exactly this text; any other text throws before the restore runs.
        if (detections.lists.rows[0].status != "Moved To Qurantine")
            throw std::runtime_error("not quarantined: " + detections.lists.rows[0].status);
        PumpGaps restoreGaps;
        const auto restore = timed(restoreGaps, [&] { detections.restoreAll(); });
        // The counters are overwritten on each iteration; with one iteration they hold that run.
        state.counters["quarantine_ms"] = Milliseconds(quarantine).count();
        state.counters["quarantine_longest_gap_ms"] = quarantineGaps.longestMs();
        state.counters["restore_ms"] = Milliseconds(restore).count();
        state.counters["restore_longest_gap_ms"] = restoreGaps.longestMs();
    }
}

// One iteration each, in wall time, since each iteration rebuilds its files and the work waits on
// files and processes.
BENCHMARK(FixAllAmongSleepers)->Arg(0)->Arg(1)->ArgName("action")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(RestoreAll)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(LargeFile)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
