// Quarantining and restoring a large file costs a few pieces of memory, not the file:
// the process's peak grows by less than 64 MB for a file of 48 MB, where holding it
// whole (and its container, and its record) would take several times the file.
#include "engine/quarantine/basQuarantine.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/SandboxDrive.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using basQuarantine::QuarantineFolder;

constexpr std::size_t FileBytes = 48'000'000;
constexpr long MostGrowthKiB = 64 * 1024;

long peakKiB()
{
    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(QuarantineMemory, PeakGrowsByLessThan64MBForALargeFile)
{
    ovtest::SandboxDrive drive;
    drive.folder().makeFolder("Q");
    const auto path = drive.folder().path() / "a" / "large.bin";
    std::filesystem::create_directories(path.parent_path());
    {
        std::mt19937 random(5);
        std::ofstream out(path, std::ios::binary);
        std::vector<char> block(1 << 20);
        for (std::size_t done = 0; done < FileBytes; done += block.size()) {
            for (auto& byte : block)
                byte = static_cast<char>(random() % 200);
            out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), FileBytes - done)));
        }
    }

    // A child of its own, so that what this process held before does not count.
    const pid_t child = ::fork();
    if (child == 0) {
        const long before = peakKiB();
        auto random = basRandomNum::SeededGenerator();
        const auto moved = basQuarantine::QuarantineFile(QuarantineFolder("C:\\Q"), ovtest::JudgedAt(path), random);
        if (moved.outcome != basQuarantine::QuarantineResult::Outcome::Moved)
            ::_exit(2);
        const long afterQuarantine = peakKiB();
        const auto restored = basQuarantine::RestoreQuarantined(
            QuarantineFolder("C:\\Q"), moved.quarantinePath, *basQuarantine::FormerPlaceOf(path.string()), false);
        if (restored.outcome != basQuarantine::RestoreResult::Outcome::Restored)
            ::_exit(3);
        const long afterRestore = peakKiB();
        std::printf("peak growth: quarantine %ld KiB, with the restore %ld KiB\n", afterQuarantine - before,
            afterRestore - before);
        std::fflush(stdout);
        ::_exit(afterRestore - before < MostGrowthKiB ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: too much memory, 2: not quarantined, 3: not restored";
    EXPECT_EQ(std::filesystem::file_size(path), FileBytes);
}

} // namespace
