// The scan against the limit a bare program sets on the same tree: a counting walk, then a
// walk that opens every file, reads its first 4 KiB and closes it, both with nftw and its
// stat per entry. Each round times the limit and then the scan (the counting pass and the
// scanning pass, as the window runs them), and the ratio of their best times is printed:
// above 1, the scan judges more files per second than the bare walk reaches them. Where it
// may use a second processor, the scan opens and reads files ahead on it; pinned to one
// (taskset -c N), it runs on the walk's thread alone. Each runs with the pump of
// orvalis-scan and with the window's throttled pump.
//   build/bin/bench_scan_limit [--benchmark_...]; the corpus is made once in ORVALIS_BENCH_CORPUS
//   (default /tmp/orvalis-bench-corpus).
#include "bench/scan/BenchCorpus.h"
#include "bench/scan/BenchScanWindow.h"
#include "engine/icons/basIcon.h"
#include "engine/pe/basVirus.h"
#include "engine/scan/basScan.h"
#include "engine/verdict/basEqualizer.h"
#include "platform/Drives.h"
#include "platform/EventPump.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <ftw.h>
#include <limits>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::uint32_t CorpusFiles = 20000;
constexpr int FolderDescriptors = 64;

std::uint64_t limitCount = 0;
std::uint64_t limitRead = 0;

int countEntry(const char*, const struct stat*, int type, FTW*)
{
    if (type == FTW_F)
        ++limitCount;
    return 0;
}

int readEntry(const char* path, const struct stat*, int type, FTW*)
{
    if (type != FTW_F)
        return 0;
    char head[4096];
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        if (::pread(fd, head, sizeof head, 0) >= 0)
            ++limitRead;
        ::close(fd);
    }
    return 0;
}

struct Fixture {
    std::filesystem::path corpusRoot;
    BenchCorpusStats corpus;
    std::string root;
    BenchScanWindow window;
    EngineState engine;
    ScanWalk walk { engine.scan, window,
        [this](const std::string& path, const platform::WalkedFile& file) {
            return basEqualizer::CheckFile(engine, window, path, file);
        },
        [this](const std::string& path, const platform::WalkedFile& file) {
            return basEqualizer::CheckFileRealtime(engine, window, path, file);
        } };

    Fixture()
    {
        const char* given = std::getenv("ORVALIS_BENCH_CORPUS");
        corpusRoot = given ? given : "/tmp/orvalis-bench-corpus";
        corpus = MakeBenchCorpus(corpusRoot, CorpusFiles);
        root = platform::DriveTable::current().toWindows(std::filesystem::absolute(corpusRoot)).value_or("");
        basVirus::InitSignatures(engine.pe.Signatures);
        basIcon::InitIconChecksums(engine.icons);
        limit(); // warms the page cache, so that every pass reads from memory
    }

    void limit()
    {
        limitCount = 0;
        limitRead = 0;
        ::nftw(corpusRoot.c_str(), countEntry, FolderDescriptors, FTW_PHYS);
        ::nftw(corpusRoot.c_str(), readEntry, FolderDescriptors, FTW_PHYS);
    }

    void scan()
    {
        basScan::ResetScanStats(walk);
        basScan::CountFiles(walk, root, OvTrue);
        // What was counted is what remains, and the tally starts again.
        std::swap(engine.scan.FilesRemaining, engine.scan.ScanTally);
        engine.scan.ScanTally.assign(1, '0');
        basScan::ScanFolder(walk, root, OvTrue);
    }
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

double secondsOf(const std::function<void()>& pass)
{
    const auto start = std::chrono::steady_clock::now();
    pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ScanAgainstLimit(benchmark::State& state)
{
    Fixture& f = fixture();
    f.window.heuristics = state.range(0) != 0;
    // orvalis-scan's pump only looks for an end signal; the window's is asked after every
    // entry and throttled, here around a window system with nothing to do.
    platform::SetEventPump(state.range(1) != 0 ? platform::ThrottledPump([] { }, platform::WindowPumpInterval)
                                               : std::function<void()>([] { }));
    double bestLimit = std::numeric_limits<double>::max();
    double bestScan = std::numeric_limits<double>::max();
    for (auto _ : state) {
        bestLimit = std::min(bestLimit, secondsOf([&f] { f.limit(); }));
        const double scan = secondsOf([&f] { f.scan(); });
        bestScan = std::min(bestScan, scan);
        state.SetIterationTime(scan);
    }
    // Every file of the tree, the corpus's mark of completion among them.
    if (limitRead != limitCount || limitCount < f.corpus.files || f.window.errors != 0)
        state.SkipWithError("a pass did not reach every file");
    const auto files = static_cast<double>(limitCount);
    state.counters["files"] = files;
    state.counters["limit_files_per_s"] = files / bestLimit;
    state.counters["scan_files_per_s"] = files / bestScan;
    state.counters["ratio_to_limit"] = bestLimit / bestScan;
}
BENCHMARK(ScanAgainstLimit)
    ->ArgNames({ "heuristics", "window_pump" })
    ->ArgsProduct({ { 0, 1 }, { 0, 1 } })
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
