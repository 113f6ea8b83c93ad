// Headless scanner: judges files and folders with the on-demand verdict and prints one
// line per detection. Used by the end-to-end tests and the benchmarks.
#include "engine/cli/ConsoleScanWindow.h"
#include "engine/icons/basIcon.h"
#include "engine/pe/basVirus.h"
#include "engine/scan/basScan.h"
#include "engine/signatures/basReadDB.h"
#include "engine/verdict/basEqualizer.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/WorkingFolder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(
        stderr, "usage: orvalis-scan --signatures <list file> [--heuristics] [--size-filter] <file or folder>...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool heuristics = false;
    bool sizeFilter = false;
    std::string signatures;
    std::vector<std::filesystem::path> targets;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--heuristics") == 0)
            heuristics = true;
        else if (std::strcmp(argv[i], "--size-filter") == 0)
            sizeFilter = true;
        else if (std::strcmp(argv[i], "--signatures") == 0 && i + 1 < argc)
            signatures = argv[++i];
        else if (argv[i][0] == '-')
            return usage();
        else
            targets.emplace_back(std::filesystem::absolute(argv[i]));
    }
    if (signatures.empty() || targets.empty())
        return usage();

    auto& drives = platform::DriveTable::current();
    const auto toWindows = [&](const std::filesystem::path& path) -> std::string {
        if (auto win = drives.toWindows(path))
            return *win;
        std::fprintf(stderr, "orvalis-scan: %s is on no drive\n", path.c_str());
        return {};
    };

    platform::OpenWorkingFolder();
    ConsoleScanWindow window(heuristics, sizeFilter);
    EngineState engine;
    basVirus::InitSignatures(engine.pe.Signatures);
    basIcon::InitIconChecksums(engine.icons);
    basReadDB::LoadDatabase(toWindows(std::filesystem::absolute(signatures)), engine.signatures, window);
    if (window.listDamaged())
        return 1;

    ScanWalk walk { engine.scan, window,
        [&](const std::string& path, const std::string& realPath) {
            return basEqualizer::CheckFile(engine, window, path, realPath);
        },
        [&](const std::string& path, const std::string& realPath) {
            return basEqualizer::CheckFileRealtime(engine, window, path, realPath);
        } };
    for (const auto& target : targets) {
        const std::string winPath = toWindows(target);
        if (winPath.empty())
            continue;
        // The target is reached through its own path: a Windows-form one may be too long
        // for the Windows calls or read a backslash in a name as a separator.
        const std::string realPath = target.lexically_normal().string();
        if (platform::IsDirectory(realPath))
            basScan::ScanFolder(walk, winPath, realPath, OvTrue);
        else
            basEqualizer::CheckFile(engine, window, winPath, realPath);
    }
    return 0;
}
