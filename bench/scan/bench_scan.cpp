// Scan benchmark: files and megabytes per second of the counting pass and of the
// scanning pass with heuristics on and off, beside a bare walk that opens every file
// and reads its first 4 KiB. Window events are pumped between entries as in the program.
#include "bench/scan/BenchCorpus.h"
#include "bench/scan/BenchScanWindow.h"
#include "engine/icons/basIcon.h"
#include "engine/pe/basVirus.h"
#include "engine/scan/basScan.h"
#include "engine/signatures/basReadDB.h"
#include "engine/verdict/basEqualizer.h"
#include "platform/Drives.h"
#include "platform/EventPump.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// Rows are only counted; a damaged list is told.
class BenchWindow final : public BenchScanWindow, public SignatureListWindow {
public:
    void addVirusListRow(const std::string&) override { }
    void setLabelCaption(SignatureLabel, const std::string&) override { }
    std::string countBaseText() override { return "0"; }
    void reportDamagedList(const ListDamage& damage) override
    {
        std::fprintf(stderr, "%s\n", damage.message().c_str());
    }
};

std::uint64_t bareWalk(const std::string& folder)
{
    std::uint64_t files = 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    char buffer[4096];
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        if (entry->d_type == DT_DIR) {
            files += bareWalk(path);
            continue;
        }
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd >= 0) {
            if (read(fd, buffer, sizeof buffer) >= 0)
                ++files;
            close(fd);
        }
    }
    closedir(dir);
    return files;
}

struct Pass {
    const char* name;
    std::function<void()> run;
    double best = 1e30;
};

// Rounds run every pass once in turn, and each pass keeps its best time: on a shared
// machine whose speed drifts, the passes are then compared under the same conditions.
void timeInRounds(std::vector<Pass>& passes, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        for (auto& pass : passes) {
            const auto start = std::chrono::steady_clock::now();
            pass.run();
            pass.best
                = std::min(pass.best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
}

void report(const char* what, double seconds, const BenchCorpusStats& corpus, double bare)
{
    std::printf("%-28s %8.3f s %10.0f files/s %8.1f MB/s %6.2f x bare walk\n", what, seconds,
        static_cast<double>(corpus.files) / seconds, static_cast<double>(corpus.bytes) / 1e6 / seconds, seconds / bare);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::SetEventPump(
        platform::ThrottledPump([] { QCoreApplication::processEvents(); }, platform::WindowPumpInterval));

    const std::filesystem::path corpusRoot = argc > 1 ? argv[1] : "/tmp/orvalis-bench-corpus";
    const BenchCorpusStats corpus = MakeBenchCorpus(corpusRoot, 24000);
    std::printf("corpus: %llu files, %.1f MB in %s\n", static_cast<unsigned long long>(corpus.files),
        static_cast<double>(corpus.bytes) / 1e6, corpusRoot.c_str());

    auto& drives = platform::DriveTable::current();
    const std::string root = drives.toWindows(std::filesystem::absolute(corpusRoot)).value_or("");
    BenchWindow window;
    EngineState engine;
    basVirus::InitSignatures(engine.pe.Signatures);
    basIcon::InitIconChecksums(engine.icons);
    if (argc > 2)
        basReadDB::LoadDatabase(
            drives.toWindows(std::filesystem::absolute(argv[2])).value_or(""), engine.signatures, window);
    ScanWalk walk { engine.scan, window,
        [&](const std::string& path, const platform::WalkedFile& file) {
            return basEqualizer::CheckFile(engine, window, path, file);
        },
        [&](const std::string& path, const platform::WalkedFile& file) {
            return basEqualizer::CheckFileRealtime(engine, window, path, file);
        } };

    bareWalk(corpusRoot); // warm the page cache so every pass reads from memory
    const auto scan = [&](bool heuristics) {
        window.heuristics = heuristics;
        basScan::ResetScanStats(walk);
        basScan::ScanFolder(walk, root, OvTrue);
    };
    std::vector<Pass> passes {
        { "bare walk, 4 KiB reads", [&] { bareWalk(corpusRoot); } },
        { "counting pass",
            [&] {
                basScan::ResetScanStats(walk);
                basScan::CountFiles(walk, root, OvTrue);
            } },
        { "scanning pass, heuristics off", [&] { scan(false); } },
        { "scanning pass, heuristics on", [&] { scan(true); } },
    };
    timeInRounds(passes, 5);
    for (const auto& pass : passes)
        report(pass.name, pass.best, corpus, passes.front().best);
    std::printf("detections in the last pass: %d\n", window.rows / 3);
    return 0;
}
