// "Fix All > Delete" over 500 detected files while 3,000 sleeping children run: the time
// per file, and the longest stretch in which the window's events could not run.
#include "engine/fixes/basFix.h"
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
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Files = 500;
constexpr int Sleepers = 3000;

using Clock = std::chrono::steady_clock;

struct Row {
    std::optional<platform::JudgedFile> file;
    std::string status;
};

class BenchLists final : public DetectionLists {
public:
    std::vector<Row> rows;

    std::int32_t rowCount(ResultList) override { return static_cast<std::int32_t>(rows.size()); }
    std::optional<platform::JudgedFile> rowFile(ResultList, std::int32_t row) override { return at(row).file; }
    bool rowChecked(ResultList, std::int32_t) override { return true; }
    void checkAndSelectRow(ResultList, std::int32_t) override { }
    void setRowStatus(ResultList, std::int32_t row, const std::string& status, std::int32_t, const std::string&) override
    {
        at(row).status = status;
    }
    void removeRow(ResultList, std::int32_t row) override { rows.erase(rows.begin() + (row - 1)); }
    void clearList(ResultList) override { rows.clear(); }

private:
    Row& at(std::int32_t row) { return rows.at(static_cast<std::size_t>(row - 1)); }
};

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

    std::string detected;
};

// Children that sleep until the benchmark ends; the fixes look only at this process's tree.
class SleepingChildren {
public:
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

platform::JudgedFile judge(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    auto judged = platform::JudgedFileOfDescriptor(fd);
    ::close(fd);
    return *judged;
}

void FixPassAmongSleepers(benchmark::State& state)
{
    static SleepingChildren children(Sleepers);
    const auto folder = std::filesystem::temp_directory_path() / ("orvalis-bench-fixes-" + std::to_string(::getpid()));
    BenchLists lists;
    BenchWindow window;
    basRandomNum::Generator random = basRandomNum::SeededGenerator();
    FixTarget target { lists, window, "C:\\Q", random };
    Clock::time_point lastTurn;
    Clock::duration longestGap {};
    Clock::duration passes {};
    platform::SetEventPump([&] {
        const auto now = Clock::now();
        longestGap = std::max(longestGap, now - lastTurn);
        lastTurn = now;
    });
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::create_directories(folder);
        lists.rows.clear();
        for (int i = 0; i < Files; ++i) {
            const auto path = folder / ("detected" + std::to_string(i) + ".exe");
            std::ofstream(path) << "detected " << i;
            lists.rows.push_back({ judge(path), {} });
        }
        window.detected = ": " + std::to_string(Files) + " File[s]";
        state.ResumeTiming();

        const auto start = Clock::now();
        lastTurn = start;
        basFix::FixItems(target, 0, ResultList::ScanResults, 0);
        const auto end = Clock::now();
        longestGap = std::max(longestGap, end - lastTurn);
        passes += end - start;
    }
    std::filesystem::remove_all(folder);
    platform::SetEventPump({});
    using Milliseconds = std::chrono::duration<double, std::milli>;
    state.counters["ms_per_file"]
        = Milliseconds(passes).count() / (static_cast<double>(Files) * static_cast<double>(state.iterations()));
    state.counters["longest_gap_ms"] = Milliseconds(longestGap).count();
}

BENCHMARK(FixPassAmongSleepers)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
