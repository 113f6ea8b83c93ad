#include "engine/verdict/basEqualizer.h"

#include "engine/checksums/basChecksum.h"
#include "engine/files/basFile.h"
#include "engine/pe/basVirus.h"
#include "engine/scan/basScan.h"
#include "platform/Drives.h"
#include "platform/EventPump.h"
#include "tests/support/AntivirusTestFile.h"
#include "tests/support/PeImageBuilder.h"
#include "tests/support/RecordingScanWindow.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace {

using ovtest::HexBytes;

// Entry code that the entry-point table names "Win32/Expiro", and the code of its first
// row, which carries the "PW:" mark.
const std::vector<std::uint8_t> ExpiroEntry = HexBytes("90 60 E8 05 05 05 05 61 E9 90 90 90");
const std::vector<std::uint8_t> MarkedEntry = HexBytes("53 83 EC 44 B8 23 10 40 00 B9 00 00 00 00");

class BasEqualizerTest : public testing::Test {
protected:
    BasEqualizerTest()
    {
        sandbox.use(platform::DriveTable::fromText("S: " + root.path().string() + " fixed\n"));
        basVirus::InitSignatures(engine.pe.Signatures);
        engine.programFolder = "S:\\Program";
        root.makeFolder("Program/tmp");
    }
    ~BasEqualizerTest() override { platform::SetEventPump(nullptr); }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        root.write(name, bytes);
        return "S:\\" + name;
    }
    std::string write(const std::string& name, const std::string& text)
    {
        root.write(name, text);
        return "S:\\" + name;
    }

    // The checksum the verdict looks the file up by.
    static std::string checksumOf(const std::string& path)
    {
        const std::int32_t handle = basFile::OpenForRead(path);
        std::string checksum = basChecksum::SampleChecksum(path, handle);
        if (checksum.find_first_not_of('0') == std::string::npos)
            checksum = basChecksum::PowerChecksum(path, handle);
        basFile::CloseFileHandle(handle);
        return checksum;
    }

    // A scanning pass over the whole drive, each file going to the on-demand verdict.
    void scanDrive()
    {
        ScanWalk walk { engine.scan, window,
            [this](const std::string& path, const std::string& realPath) {
                return basEqualizer::CheckFile(engine, window, path, realPath);
            },
            nullptr };
        basScan::ResetScanStats(walk);
        basScan::ScanFolder(walk, "S:\\", OvTrue);
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& row : window.rows)
            result.push_back(row.name);
        return result;
    }

    ovtest::SandboxDrive sandbox;
    const ovtest::TempFolder& root = sandbox.folder();
    EngineState engine;
    ovtest::RecordingScanWindow window;
};

TEST_F(BasEqualizerTest, ImageDetectionWinsOverTheChecksumAndLosesItsMark)
{
    const std::string expiro = write("Expiro.exe", ovtest::PeImageBuilder().entryCode(ExpiroEntry).build());
    const std::string marked = write("Marked.exe", ovtest::PeImageBuilder().entryCode(MarkedEntry).build());
    engine.signatures.add(checksumOf(expiro), "ListName");
    engine.signatures.add(checksumOf(marked), "ListName");

    basEqualizer::CheckFile(engine, window, expiro);
    basEqualizer::CheckFile(engine, window, marked);

    EXPECT_EQ(names(), (std::vector<std::string> { "Win32/Expiro", "Win32/Mabezat.A" }));
    const auto& row = window.rows[0];
    EXPECT_EQ(row.list, ResultList::ScanResults);
    EXPECT_EQ(row.path, "s:\\expiro.exe");
    EXPECT_EQ(row.realPath, expiro);
    EXPECT_EQ(row.status, "Valid\\ Not Deleted");
    EXPECT_EQ(row.icon, 0);
    EXPECT_EQ(row.threshold, 18);
    EXPECT_EQ(row.size, std::to_string(std::filesystem::file_size(root.path() / "Expiro.exe")));
}

TEST_F(BasEqualizerTest, FirstListEntryWinsAndTheLookupIsExact)
{
    const std::string file = write("Data.bin", std::string(500, 'q'));
    const std::string checksum = checksumOf(file);
    engine.signatures.add(checksum + "0", "Longer");
    engine.signatures.add(checksum, "First");
    engine.signatures.add(checksum, "Second");

    basEqualizer::CheckFile(engine, window, file);

    EXPECT_EQ(names(), std::vector<std::string> { "First" });
}

TEST_F(BasEqualizerTest, AllZeroSampleFallsBackToThePowerChecksum)
{
    const std::string zeros = write("zeros.bin", std::string(1000, '\0'));
    const std::int32_t handle = basFile::OpenForRead(zeros);
    const std::string sample = basChecksum::SampleChecksum(zeros, handle);
    const std::string power = basChecksum::PowerChecksum(zeros, handle);
    basFile::CloseFileHandle(handle);
    ASSERT_EQ(sample.find_first_not_of('0'), std::string::npos);
    engine.signatures.add(sample, "BySample");
    engine.signatures.add(power, "ByPower");

    basEqualizer::CheckFile(engine, window, zeros);

    EXPECT_EQ(names(), std::vector<std::string> { "ByPower" });
}

TEST_F(BasEqualizerTest, EmptyFileMatchesOnlyAnEmptyEntry)
{
    const std::string empty = write("empty.txt", std::string());
    basEqualizer::CheckFile(engine, window, empty);
    EXPECT_TRUE(window.rows.empty());

    engine.signatures.add("", "Empty");
    basEqualizer::CheckFile(engine, window, empty);
    EXPECT_EQ(names(), std::vector<std::string> { "Empty" });
    EXPECT_EQ(window.rows[0].size, "0");
}

TEST_F(BasEqualizerTest, SizeFilterPassesOverFilesAbove100MiB)
{
    struct Case {
        std::uintmax_t size;
        bool filter;
        bool detected;
    };
    const Case cases[] = {
        { 104'857'600, true, true },
        { 104'857'601, true, false },
        { 104'857'601, false, true },
    };
    for (const Case& c : cases) {
        window.rows.clear();
        const auto file = root.write("big.bin", std::string(600, 'z'));
        std::filesystem::resize_file(file, c.size); // sparse
        engine.signatures.clear();
        engine.signatures.add(checksumOf("S:\\big.bin"), "Big");
        window.settings[2] = c.filter;

        basEqualizer::CheckFile(engine, window, "S:\\big.bin");

        EXPECT_EQ(window.rows.size(), c.detected ? 1u : 0u) << c.size << " filter " << c.filter;
    }
}

TEST_F(BasEqualizerTest, RealtimeSkipsImagesWhoseHeaderFollowsTheStubAndKeepsThePathCase)
{
    const std::string atStub
        = write("AtStub.EXE", ovtest::PeImageBuilder().headerOffset(64).entryCode(ExpiroEntry).build());

    basEqualizer::CheckFile(engine, window, atStub);
    basEqualizer::CheckFileRealtime(engine, window, atStub);
    EXPECT_EQ(names(), std::vector<std::string> { "Win32/Expiro" });

    const std::string later = write("Later.EXE", ovtest::PeImageBuilder().entryCode(ExpiroEntry).build());
    basEqualizer::CheckFileRealtime(engine, window, later);
    ASSERT_EQ(window.rows.size(), 2u);
    EXPECT_EQ(window.rows[1].list, ResultList::Protection);
    EXPECT_EQ(window.rows[1].path, "S:\\Later.EXE");
}

TEST_F(BasEqualizerTest, HeuristicsRunOnlyWhenSwitchedOnAndRealtimeTriesFewer)
{
    const std::string script = write("a.vbs", "Set x = WScript.ScriptFullName\r\n");
    const std::string autorun = write("autorun.inf", "[autorun]\r\nshellexecute=x.exe\r\n");

    basEqualizer::CheckFile(engine, window, script);
    basEqualizer::CheckFile(engine, window, autorun);
    EXPECT_TRUE(window.rows.empty());

    window.settings[3] = true;
    basEqualizer::CheckFile(engine, window, autorun);
    basEqualizer::CheckFileRealtime(engine, window, autorun);
    EXPECT_EQ(names(), std::vector<std::string> { "Malware Autorun" });
}

TEST_F(BasEqualizerTest, FileThatCannotBeOpenedGetsNoRowAndIsReported)
{
    root.makeFolder("folder.exe");
    engine.signatures.add("", "Empty");
    EXPECT_FALSE(basEqualizer::CheckFile(engine, window, "S:\\folder.exe"));
    EXPECT_FALSE(basEqualizer::CheckFileRealtime(engine, window, "S:\\missing.exe"));
    EXPECT_TRUE(window.rows.empty());
    EXPECT_EQ(window.fileErrors,
        (std::vector<std::string> { "S:\\folder.exe: Is a directory", "S:\\missing.exe: No such file or directory" }));
}

// The walk hands each file over with its real path, so that neither a name holding a
// backslash nor a path too long for the Windows calls keeps it from its verdict.
TEST_F(BasEqualizerTest, WalkedFilesAreJudgedThroughTheirRealPaths)
{
    std::string deep;
    for (int level = 0; level < 5; ++level)
        deep += std::string(59, static_cast<char>('A' + level)) + "/";
    deep += "Test.com";
    engine.signatures.add(checksumOf(write("plain.com", std::string(ovtest::AntivirusTestFile))), "EICAR-Test-File");
    std::filesystem::remove(root.path() / "plain.com");
    root.write(deep, ovtest::AntivirusTestFile);
    root.write("Back\\Slash.com", ovtest::AntivirusTestFile);

    scanDrive();

    std::vector<std::tuple<std::string, std::string, std::string>> rows;
    for (const auto& row : window.rows)
        rows.emplace_back(row.name, row.path, row.realPath);
    std::sort(rows.begin(), rows.end());
    std::string deepShown = "s:\\" + deep;
    std::replace(deepShown.begin(), deepShown.end(), '/', '\\');
    std::transform(deepShown.begin(), deepShown.end(), deepShown.begin(), ::tolower);
    ASSERT_GE(deepShown.size(), 300u);
    const std::string real = root.path().string() + "/";
    EXPECT_EQ(rows,
        (std::vector<std::tuple<std::string, std::string, std::string>> { { "EICAR-Test-File", deepShown, real + deep },
            { "EICAR-Test-File", "s:\\back\\slash.com", real + "Back\\Slash.com" } }));
    EXPECT_EQ(engine.scan.FilesScanned, "2");
    EXPECT_TRUE(window.fileErrors.empty());
}

TEST_F(BasEqualizerTest, FileGoneBetweenListingAndOpenIsIgnoredAndReported)
{
    const std::string one = root.write("one.com", ovtest::AntivirusTestFile).string();
    const std::string two = root.write("two.com", ovtest::AntivirusTestFile).string();
    engine.signatures.add(checksumOf("S:\\one.com"), "EICAR-Test-File");
    // Whichever file comes first is judged; the other is gone before the walk reaches it.
    platform::SetEventPump([&] {
        if (window.rows.size() == 1) {
            std::filesystem::remove(one);
            std::filesystem::remove(two);
        }
    });

    scanDrive();

    ASSERT_EQ(window.rows.size(), 1u);
    const std::string gone = window.rows[0].realPath == one ? two : one;
    EXPECT_EQ(window.fileErrors, std::vector<std::string> { gone + ": No such file or directory" });
    EXPECT_EQ(engine.scan.FilesScanned, "1");
    EXPECT_EQ(engine.scan.FilesIgnored, "1");
    EXPECT_EQ(engine.scan.ScanTally, "2");
}

} // namespace
