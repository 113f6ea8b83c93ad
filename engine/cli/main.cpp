// Headless scanner: judges files and folders with the on-demand verdict and prints one
// line per detection. Exit status 0 when nothing was found, 1 when something was, 2
// when anything could not be judged or the command line or the list was wrong, and 128
// plus the signal's number when an end signal stopped it.
#include "engine/cli/ConsoleScanWindow.h"
#include "engine/cli/ScanOptions.h"
#include "engine/icons/basIcon.h"
#include "engine/pe/basVirus.h"
#include "engine/scan/basScan.h"
#include "engine/signatures/basReadDB.h"
#include "engine/verdict/basEqualizer.h"
#include "platform/DescriptorLimit.h"
#include "platform/Drives.h"
#include "platform/EndSignals.h"
#include "platform/EventPump.h"
#include "platform/FileSystem.h"
#include "platform/WorkingFolder.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace {

constexpr int NothingFound = 0;
constexpr int SomethingFound = 1;
constexpr int Trouble = 2;

void scanTarget(const std::string& given, EngineState& engine, ConsoleScanWindow& window, ScanWalk& walk)
{
    if (given.empty()) {
        window.reportFileError(given, "No such file or directory");
        return;
    }
    // The target is reached through its own path: a Windows-form one may be too long for
    // the Windows calls or read a backslash in a name as a separator.
    const std::filesystem::path realPath = std::filesystem::absolute(given).lexically_normal();
    const auto winPath = platform::DriveTable::current().toWindows(realPath);
    if (!winPath) {
        window.reportFileError(realPath, "is on no drive");
        return;
    }
    if (platform::IsDirectory(realPath))
        basScan::ScanFolder(walk, *winPath, realPath, OvTrue);
    else
        basEqualizer::CheckFile(engine, window, *winPath, realPath);
}

} // namespace

int main(int argc, char** argv)
{
    const ScanOptions options = ParseScanOptions(std::span<const char* const>(argv, argc).subspan(argc > 0 ? 1 : 0));
    if (!options.error.empty()) {
        std::fprintf(stderr, "orvalis-scan: %s\n%s", options.error.c_str(), ScanUsage(OV_DELIVERED_LIST).c_str());
        return Trouble;
    }
    if (options.help) {
        std::fputs(ScanUsage(OV_DELIVERED_LIST).c_str(), stdout);
        return NothingFound;
    }

    // Paths are printed with the characters the user's terminal takes as they are.
    std::setlocale(LC_CTYPE, "");
    // A scan holds a folder open for each level it has gone down.
    platform::RaiseDescriptorLimit();
    platform::CatchEndSignals();
    // A reader that went away is an output error like a full disk: told, with status 2.
    std::signal(SIGPIPE, SIG_IGN);
    platform::OpenWorkingFolder();
    ConsoleScanWindow window(options.heuristics, options.sizeFilter);
    EngineState engine;
    basVirus::InitSignatures(engine.pe.Signatures);
    basIcon::InitIconChecksums(engine.icons);
    // The list is opened through its own path, which needs no drive.
    const std::string list = options.signatures.empty()
        ? std::string(OV_DELIVERED_LIST)
        : std::filesystem::absolute(options.signatures).lexically_normal().string();
    basReadDB::LoadDatabase(list, engine.signatures, window);
    if (window.listDamaged())
        return Trouble;

    ScanWalk walk { engine.scan, window,
        [&](const std::string& path, const platform::WalkedFile& file) {
            return basEqualizer::CheckFile(engine, window, path, file);
        },
        [&](const std::string& path, const platform::WalkedFile& file) {
            return basEqualizer::CheckFileRealtime(engine, window, path, file);
        } };
    // The walks ask for the pump after every entry: an end signal stops the walk there.
    platform::SetEventPump([&engine] {
        if (platform::CaughtEndSignal() != 0)
            basScan::StopScan(engine.scan);
    });
    for (const std::string& target : options.targets) {
        if (platform::CaughtEndSignal() != 0)
            break;
        scanTarget(target, engine, window, walk);
    }
    // Returning runs the exit handlers, which remove the working folder.
    if (const int caught = platform::CaughtEndSignal())
        return 128 + caught;
    // Detections that did not reach the output were not reported.
    if (const std::error_code error = window.finishOutput()) {
        if (const int caught = platform::CaughtEndSignal())
            return 128 + caught;
        std::fprintf(stderr, "orvalis-scan: standard output: %s\n", error.message().c_str());
        return Trouble;
    }
    // Detections already printed stay printed; the status tells a script that the scan
    // was not whole.
    if (window.anyError())
        return Trouble;
    return window.anyDetection() ? SomethingFound : NothingFound;
}
