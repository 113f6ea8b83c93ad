// A long scan keeps the window alive: the progress timers tick during the walk and
// STOP ends it promptly. A measurement, run by hand with --gtest_also_run_disabled_tests:
// on a fast machine the whole scan can end before the first tick.
#include "platform/Drives.h"
#include "shell/EngineServices.h"
#include "shell/frMain.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/PeImageBuilder.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

namespace {

constexpr int CorpusFiles = 20000;

TEST(ScanResponsiveness, DISABLED_TimersTickAndStopEndsALongScan)
{
    ovtest::ShellHarness harness;
    EngineServices services;
    std::filesystem::copy_file(OV_SIGNATURE_FILE, harness.folder.path() / "Actived" / "morqixD.ovdb",
        std::filesystem::copy_options::overwrite_existing);
    harness.realServices = &services;
    // Clean program images, so that every file goes through the image checks.
    const std::vector<std::uint8_t> image = ovtest::PeImageBuilder().entryCode({ 0x55, 0x8B, 0xEC, 0x90 }).build();
    ovtest::TempFolder corpus;
    for (int i = 0; i < CorpusFiles; ++i) {
        const auto folder = corpus.path() / ("d" + std::to_string(i / 500));
        if (i % 500 == 0)
            std::filesystem::create_directories(folder);
        std::ofstream(folder / ("f" + std::to_string(i) + ".exe"), std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    frMain& window = harness.program().mainWindow();
    harness.dialogs.folders.push_back(
        { FolderDialogAnswer::Outcome::Chosen, *platform::DriveTable::current().toWindows(corpus.path()) });

    QElapsedTimer clock;
    // Both timers, the count pass's and the scan pass's; STOP goes in at the first.
    std::vector<qint64> ticks;
    qint64 stopPressed = -1;
    for (QTimer* timer : { window.tmBuff, window.tmSpeed }) {
        QObject::connect(timer, &QTimer::timeout, &window, [&] {
            ticks.push_back(clock.elapsed());
            if (ticks.size() == 1) {
                stopPressed = clock.elapsed();
                window.cmdStop->click();
            }
        });
    }
    clock.start();
    window.Scan[2]->click();
    const qint64 returned = clock.elapsed();

    std::cout << "scan took " << returned << " ms, files scanned " << harness.program().scan.FilesScanned << "\n";
    ASSERT_GE(ticks.size(), 1u) << "the scan ended before the first tick";
    EXPECT_LT(std::stoll(harness.program().scan.FilesScanned), CorpusFiles);
    qint64 longestGap = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        longestGap = std::max(longestGap, ticks[i] - ticks[i - 1]);
    std::cout << "timer ticks at (ms):";
    for (const qint64 tick : ticks)
        std::cout << ' ' << tick;
    std::cout << "\nlongest gap between ticks: " << longestGap
              << " ms\nSTOP to end of scan: " << (returned - stopPressed)
              << " ms, files scanned before STOP: " << harness.program().scan.FilesScanned << " of " << CorpusFiles
              << '\n';
}

} // namespace
