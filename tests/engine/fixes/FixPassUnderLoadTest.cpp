// A fix pass on a loaded machine: many processes for the look at the running programs to
// read, every processor busy, and the window's own throttled pump. The window's events
// run every few milliseconds of the pass's own work, from its start to its end: the pass
// asks between processes and between files, and the pump runs at the first ask once its
// interval has passed.
#include "engine/fixes/basFix.h"
#include "platform/CoarseClock.h"
#include "platform/EventPump.h"
#include "tests/engine/fixes/FixTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/UnderAddressSanitizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Sleepers = 400;
constexpr int Files = 500;

// The processor time this thread has had. Busy processors stretch every step of the pass
// in wall time alike, by as much as the scheduler pleases; what the pass itself does
// between two pumps is what this clock sees.
std::chrono::nanoseconds threadTime()
{
    timespec time {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The pass's asks for the window's throttled pump, and that pump's runs.
class PumpWatch {
public:
    PumpWatch()
        : m_throttled(platform::ThrottledPump([this] { ran(); }, platform::WindowPumpInterval))
    {
    }

    void start()
    {
        m_lastRun = Clock::now();
        m_lastRunWork = threadTime();
    }
    void ask()
    {
        const auto asked = Clock::now();
        const auto runs = m_runs;
        m_throttled();
        if (m_runs == runs && asked - m_lastRun >= LateAsk)
            ++m_lateAsksNotRun;
    }
    void stop() { ran(); }

    std::chrono::nanoseconds longestWorkBetweenRuns() const { return m_longestWork; }
    // Asks that came when the interval had passed since the last run, and did not run it.
    int lateAsksNotRun() const { return m_lateAsksNotRun; }

private:
    // The interval, and the ticks by which the pump's clock may lag the time (a few; eight
    // leave room).
    static inline const auto LateAsk = platform::WindowPumpInterval + 8 * platform::CoarseClock::resolution();

    void ran()
    {
        ++m_runs;
        const auto work = threadTime();
        m_longestWork = std::max(m_longestWork, work - m_lastRunWork);
        m_lastRunWork = work;
        m_lastRun = Clock::now();
    }

    std::function<void()> m_throttled;
    int m_runs = 0;
    int m_lateAsksNotRun = 0;
    Clock::time_point m_lastRun;
    std::chrono::nanoseconds m_lastRunWork {};
    std::chrono::nanoseconds m_longestWork {};
};

class FixPassUnderLoad : public ovtest::FixTest { };

TEST_F(FixPassUnderLoad, TheWindowsPumpRunsThroughoutAPassAmongManyProcessesOnBusyProcessors)
{
    const ovtest::ScopedProcessScope scope(static_cast<std::int32_t>(::getpid()));
    std::vector<ovtest::ChildProcess> children;
    for (int i = 0; i < Sleepers; ++i)
        children.push_back(ovtest::ChildProcess::Sleeping());
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        children.push_back(ovtest::ChildProcess::Spinning());
    for (int i = 0; i < Files; ++i) {
        const auto path = drive.folder().write("found/" + std::to_string(i) + ".exe", "detected");
        lists.rows.push_back({ ovtest::JudgedAt(path), true });
    }
    window.labels[ScanLabel::Detected] = ": " + std::to_string(Files) + " File[s]";

    PumpWatch watch;
    const ovtest::ScopedEventPump pump([&] { watch.ask(); });
    watch.start();
    const auto failures = basFix::FixItems(target, 1, ResultList::ScanResults, 0);
    watch.stop();

    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(window.labels[ScanLabel::Detected], ": 0 File[s]");
    // Between two runs: the interval, the ticks by which the pump's clock lags, and one
    // process's maps or one file, a millisecond's work at most. The whole look at the
    // processes, read without an ask, is a hundred milliseconds of work or more.
    // Under AddressSanitizer the sleepers, forks of this test, share its pages and their
    // shadow: a first write after the forks copies a page on this thread's time, which is then
    // not the pass's own work.
    if (!ovtest::UnderAddressSanitizer) {
        EXPECT_LT(watch.longestWorkBetweenRuns(), std::chrono::milliseconds(40))
            << std::chrono::duration_cast<std::chrono::microseconds>(watch.longestWorkBetweenRuns()).count() << " us";
    }
    EXPECT_EQ(watch.lateAsksNotRun(), 0);
}

} // namespace
