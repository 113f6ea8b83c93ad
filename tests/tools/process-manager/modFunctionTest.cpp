// The packed-program and forms-runtime byte tests, on files and on running programs.
#include "tools/process-manager/modFunction.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/Sleepers.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// 1-based position -> file with the text there.
std::string at(std::size_t position, std::string_view text, std::size_t length = 300)
{
    std::string bytes(length, '.');
    // The file is `length` dots with `text` written over them from zero-based index position - 1,
    // so at(7, "MSVB") puts the marker at index 6.
    bytes.replace(position - 1, text.size(), text);
    return bytes;
}

TEST(modFunction, MarkersAtTheirPlacesInAFileAnyChunkSize)
{
    struct Case {
        std::string bytes;
        bool upx;
        bool vb;
    };
    std::string both = at(100, "UPX0");
    // UPX1 goes at index 139, 40 bytes after the UPX0 at index 99; oneLate puts it at index 140,
    // 41 bytes after, and the expected answer turns false.
    both.replace(139, 4, "UPX1");
    std::string oneLate = at(100, "UPX0");
    oneLate.replace(140, 4, "UPX1");
    std::string secondUpx0 = both;
    secondUpx0.replace(10, 4, "UPX0"); // the first UPX0 counts, and it is 130 bytes before
    // A lone UPX1 counts at index 39 but not at 40, and MSVB counts from index 6 on, up to index
    // 289 near the end of the 300 bytes; an empty file has neither marker.
    const Case cases[] = {
        { both, true, false },
        { oneLate, false, false },
        { secondUpx0, false, false },
        { at(40, "UPX1"), true, false },
        { at(41, "UPX1"), false, false },
        { at(1, "MSVB"), false, false },
        { at(6, "MSVB"), false, false },
        { at(7, "MSVB"), false, true },
        { at(290, "MSVB"), false, true },
        { at(1, "MSVB") + "MSVB", false, false }, // only the first occurrence counts
        { "", false, false },
    };
    ovtest::TempFolder folder;
    int number = 0;
    for (const auto& each : cases) {
        const auto file = folder.path() / ("case" + std::to_string(number++));
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the checks read it.
        std::ofstream(file, std::ios::binary) << each.bytes;
        // Chunks of 1, 3 and 7 bytes split the markers across reads, so each marker must be found
        // whatever the chunk boundaries, with the same answers as the default chunk.
        for (const std::size_t chunk : { std::size_t(1), std::size_t(3), std::size_t(7), std::size_t(64), modFunction::DefaultChunk }) {
            EXPECT_EQ(modFunction::IsUpxFile(file.string(), chunk), each.upx) << file << " chunk " << chunk;
            EXPECT_EQ(modFunction::IsVbFile(file.string(), chunk), each.vb) << file << " chunk " << chunk;
        }
    }
    // A path that does not exist gives false rather than an error.
    EXPECT_FALSE(modFunction::IsUpxFile((folder.path() / "missing").string()));
    EXPECT_FALSE(modFunction::IsVbFile((folder.path() / "missing").string()));
}

TEST(modFunction, ARunningProgramIsReadThroughTheProcessNotThroughItsPath)
{
    ovtest::TempFolder folder;
    const auto packed = ovtest::Sleeper(folder, "packed", ovtest::UpxMarker());
    const auto vb = ovtest::Sleeper(folder, "vb", ovtest::VbMarker());
    auto packedChild = ovtest::RunSleeper(packed);
    auto vbChild = ovtest::RunSleeper(vb);
    // Both names now lead to plain copies; the running files keep their markers.
    std::filesystem::remove(packed);
    std::filesystem::remove(vb);
    // With marker-free files back under the same names, only a reading of the running process
    // itself can still find the markers.
    ovtest::Sleeper(folder, "packed");
    ovtest::Sleeper(folder, "vb");

    const auto processes = platform::ProcessSnapshot();
    const auto* packedEntry = ovtest::EntryOf(processes, packedChild.id());
    ASSERT_NE(packedEntry, nullptr);
    // The 4096 is the chunk size, as in the file checks.
    EXPECT_TRUE(modFunction::IsUpxProcess(*packedEntry, 4096));
    EXPECT_FALSE(modFunction::IsVbProcess(*packedEntry));
    // The same program read through its path now sees the plain copy.
    EXPECT_FALSE(modFunction::IsUpxFile(packed.string()));
    const auto* vbEntry = ovtest::EntryOf(processes, vbChild.id());
    ASSERT_NE(vbEntry, nullptr);
    EXPECT_TRUE(modFunction::IsVbProcess(*vbEntry));
    EXPECT_FALSE(modFunction::IsUpxProcess(*vbEntry));

    // A copy of the entry with its start time moved by one no longer matches the running process,
    // and the check gives false, as for a process id reused by another program.
    auto reused = *vbEntry;
    reused.startTime += 1;
    EXPECT_FALSE(modFunction::IsVbProcess(reused));
}

} // namespace
