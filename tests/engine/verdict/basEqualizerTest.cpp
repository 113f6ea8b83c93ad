#include "engine/verdict/basEqualizer.h"

#include "engine/checksums/basChecksum.h"
#include "engine/files/basFile.h"
#include "engine/icons/basIcon.h"
#include "engine/pe/basVirus.h"
#include "engine/scan/basScan.h"
#include "tests/platform/icons/builder/IconImageBuilder.h"
#include "tests/platform/shelllink/builder/ShellLinkBuilder.h"
#include "tests/support/AntivirusTestFile.h"
#include "tests/support/PeImageBuilder.h"
#include "tests/support/RecordingScanWindow.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/WorkingFolderFault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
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
        basVirus::InitSignatures(engine.pe.Signatures);
        basIcon::InitIconChecksums(engine.icons);
    }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        return sandbox.write(name, bytes);
    }
    std::string write(const std::string& name, const std::string& text) { return sandbox.write(name, text); }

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

    // A scanning pass over the folder, each file going to the on-demand verdict.
    void scanFolder(const std::string& folder)
    {
        ScanWalk walk { engine.scan, window,
            [this](const std::string& path, const platform::WalkedFile& file) {
                return basEqualizer::CheckFile(engine, window, path, file);
            },
            nullptr };
        basScan::ResetScanStats(walk);
        basScan::ScanFolder(walk, folder, OvTrue);
    }
    void scanDrive() { scanFolder("C:\\"); }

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
    EXPECT_EQ(row.path, "c:\\expiro.exe");
    EXPECT_EQ(row.realPath, (root.path() / "Expiro.exe").string());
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
        engine.signatures.add(checksumOf("C:\\big.bin"), "Big");
        window.settings[Switch::SizeFilter] = c.filter;

        basEqualizer::CheckFile(engine, window, "C:\\big.bin");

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
    EXPECT_EQ(window.rows[1].path, "C:\\Later.EXE");
}

TEST_F(BasEqualizerTest, HeuristicsRunOnlyWhenSwitchedOnAndRealtimeTriesFewer)
{
    const std::string script = write("a.vbs", "Set x = WScript.ScriptFullName\r\n");
    const std::string autorun = write("autorun.inf", "[autorun]\r\nshellexecute=x.exe\r\n");

    basEqualizer::CheckFile(engine, window, script);
    basEqualizer::CheckFile(engine, window, autorun);
    EXPECT_TRUE(window.rows.empty());

    window.settings[Switch::Heuristics] = true;
    basEqualizer::CheckFile(engine, window, autorun);
    basEqualizer::CheckFileRealtime(engine, window, autorun);
    EXPECT_EQ(names(), std::vector<std::string> { "Malware Autorun" });
}

TEST_F(BasEqualizerTest, FileThatCannotBeOpenedGetsNoRowAndIsReported)
{
    root.makeFolder("folder.exe");
    engine.signatures.add("", "Empty");
    EXPECT_FALSE(basEqualizer::CheckFile(engine, window, "C:\\folder.exe"));
    EXPECT_FALSE(basEqualizer::CheckFileRealtime(engine, window, "C:\\missing.exe"));
    EXPECT_TRUE(window.rows.empty());
    EXPECT_EQ(window.fileErrors,
        (std::vector<std::string> { "C:\\folder.exe: Is a directory", "C:\\missing.exe: No such file or directory" }));
}

// The image checks take bytes that could not be read for bytes the file lacks, and the
// verdict goes on to the checksum as for an image whose code lies past its end; but the
// file that could not be read is reported, and the one that lacks the bytes is not.
TEST_F(BasEqualizerTest, ImageThatCouldNotBeReadIsReportedAndJudgedOn)
{
    constexpr std::int64_t CodeOffset = 0x400;
    const std::string unreadable = write("unreadable.exe", ovtest::PeImageBuilder().entryCode(ExpiroEntry).build());
    const std::string cut
        = write("cut.exe", ovtest::PeImageBuilder().entryCode(ExpiroEntry).fileSize(CodeOffset).build());
    engine.signatures.add(checksumOf(unreadable), "Listed");
    const auto broken = std::make_error_code(std::errc::io_error);
    const ovtest::ScopedReadFault fault([&](std::int64_t offset) {
        return offset >= CodeOffset && offset < CodeOffset + 40 ? broken : std::error_code();
    });

    for (const std::string& path : { unreadable, cut }) {
        basEqualizer::CheckFile(engine, window, path);
        basEqualizer::CheckFileRealtime(engine, window, path);
    }

    EXPECT_EQ(names(), (std::vector<std::string> { "Listed", "Listed", "Listed", "Listed" }));
    EXPECT_EQ(window.fileErrors,
        (std::vector<std::string> { unreadable + ": " + broken.message(), unreadable + ": " + broken.message() }));
}

// The checks' working files live in memory: with no writable folder at all a page is
// judged like any other.
TEST_F(BasEqualizerTest, APageIsJudgedWithoutAWritableWorkingFolder)
{
    const std::string page = write("page.htm", "<script language=vbscript><!--DisableTaskMgr//--></script>");
    window.settings[Switch::Heuristics] = true;
    {
        const ovtest::UnusableWorkingFolder broken;
        EXPECT_TRUE(basEqualizer::CheckFile(engine, window, page));
    }
    EXPECT_TRUE(window.fileErrors.empty());
    EXPECT_EQ(names(), std::vector<std::string> { "Infected HTML" });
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
    // Checks that read the file whole see it as well.
    const std::string deepFolder = deep.substr(0, deep.rfind('/') + 1);
    root.write(deepFolder + "autorun.inf", "[autorun]\r\nshellexecute=x.exe\r\n");
    ovtest::ShellLinkSpec link;
    link.infoBase = "C:\\Gone\\run.vbs";
    root.write("Run\\Me.lnk", ovtest::buildShellLink(link));
    window.settings[Switch::Heuristics] = true;

    scanDrive();

    std::vector<std::tuple<std::string, std::string, std::string>> rows;
    for (const auto& row : window.rows)
        rows.emplace_back(row.name, row.path, row.realPath);
    std::sort(rows.begin(), rows.end());
    std::string deepShown = "c:\\" + deep;
    std::replace(deepShown.begin(), deepShown.end(), '/', '\\');
    std::transform(deepShown.begin(), deepShown.end(), deepShown.begin(), ::tolower);
    ASSERT_GE(deepShown.size(), 300u);
    const std::string autorunShown = deepShown.substr(0, deepShown.rfind('\\') + 1) + "autorun.inf";
    const std::string real = root.path().string() + "/";
    EXPECT_EQ(rows,
        (std::vector<std::tuple<std::string, std::string, std::string>> { { "EICAR-Test-File", deepShown, real + deep },
            { "EICAR-Test-File", "c:\\back\\slash.com", real + "Back\\Slash.com" },
            { "Malware Autorun", autorunShown, real + deepFolder + "autorun.inf" },
            { "Malware Shorcut", "c:\\run\\me.lnk", real + "Run\\Me.lnk" } }));
    EXPECT_EQ(engine.scan.FilesScanned, "4");
    EXPECT_TRUE(window.fileErrors.empty());
}

// Files come and go in a live folder: one removed after its folder was listed is passed over
// as gone, whether the listing named a file, a link to one, or a folder.
TEST_F(BasEqualizerTest, EntriesGoneBetweenListingAndOpenArePassedOverWithoutAnError)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* removed;
    };
    const std::vector<Case> cases {
        { "file", [this] { root.write("two.com", ovtest::AntivirusTestFile); }, "two.com" },
        { "link to a file",
            [this] {
                root.write("target/t.com", "plain");
                std::filesystem::create_symlink(root.path() / "target/t.com", root.path() / "two.com");
            },
            "two.com" },
        { "folder", [this] { root.write("two/inner.com", ovtest::AntivirusTestFile); }, "two" },
    };
    for (const auto& gone : cases) {
        SCOPED_TRACE(gone.name);
        std::filesystem::remove_all(root.path());
        std::filesystem::create_directories(root.path());
        window.rows.clear();
        window.fileErrors.clear();
        root.write("one.com", ovtest::AntivirusTestFile);
        gone.make();
        engine.signatures.clear();
        engine.signatures.add(checksumOf("C:\\one.com"), "EICAR-Test-File");
        // Once the first entry of the root is judged, the other is removed, whichever comes first.
        bool removed = false;
        const ovtest::ScopedEventPump pump([&] {
            if (removed || engine.scan.ScanTally == "0")
                return;
            removed = true;
            std::filesystem::remove_all(root.path() / gone.removed);
            std::filesystem::remove_all(root.path() / "one.com");
        });

        scanDrive();

        EXPECT_TRUE(window.fileErrors.empty()) << window.fileErrors.front();
        EXPECT_LE(window.rows.size(), 1u);
    }
}

// An entry that is no longer what its folder's listing said when the walk reaches it was
// replaced meanwhile: it is passed over as changed, like one removed, and what took its
// place is neither opened nor followed. Two clean entries of one kind are listed; once the
// walk has met the first, the second is replaced.
TEST_F(BasEqualizerTest, EntriesChangedBetweenListingAndOpenArePassedOverWithoutAnError)
{
    ovtest::TempFolder outside;
    outside.write("bad.com", ovtest::AntivirusTestFile);
    using Replace = std::function<void(const std::filesystem::path&)>;
    const struct {
        const char* name;
        bool folders;
        Replace replace;
    } cases[] = {
        { "file now a folder", false,
            [](const std::filesystem::path& at) {
                std::filesystem::remove(at);
                std::filesystem::create_directory(at);
                std::ofstream(at / "inner.com") << ovtest::AntivirusTestFile;
            } },
        { "file now a link to a file", false,
            [&outside](const std::filesystem::path& at) {
                std::filesystem::remove(at);
                std::filesystem::create_symlink(outside.path() / "bad.com", at);
            } },
        { "file now a FIFO", false,
            [](const std::filesystem::path& at) {
                std::filesystem::remove(at);
                ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            } },
        { "folder now a link to a folder", true,
            [&outside](const std::filesystem::path& at) {
                std::filesystem::remove_all(at);
                std::filesystem::create_directory_symlink(outside.path(), at);
            } },
    };
    engine.signatures.add(checksumOf(write("test.com", std::string(ovtest::AntivirusTestFile))), "EICAR-Test-File");
    // Files are then opened as the walk reaches them, none ahead of it.
    const ovtest::ScopedReadFault readsItself([](std::int64_t) { return std::error_code(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root.path() / "walk");
        window.rows.clear();
        window.fileErrors.clear();
        for (const char* name : { "a.com", "b.com" })
            root.write(c.folders ? std::string("walk/") + name + "/clean.com" : std::string("walk/") + name, "plain");
        const auto listing = platform::ListFolder((root.path() / "walk").string());
        ASSERT_EQ(listing.entries.size(), 2u);
        const auto second = root.path() / "walk" / listing.entries[1].name;
        bool replaced = false;
        const ovtest::ScopedEventPump pump([&] {
            if (!replaced && engine.scan.ScanTally != "0") {
                replaced = true;
                c.replace(second);
            }
        });

        scanFolder("C:\\walk");

        EXPECT_TRUE(replaced);
        EXPECT_TRUE(window.fileErrors.empty()) << window.fileErrors.front();
        EXPECT_TRUE(window.rows.empty()) << window.rows.front().path;
    }
}

// A file a folder listed and that is removed once it is open, before its verdict is
// reached, is gone all the same: no fix could reach it, and it gets no row. A file named on
// its own was asked about, and keeps the row its bytes earned.
TEST_F(BasEqualizerTest, AListedFileRemovedWhileItIsJudgedGetsNoRow)
{
    struct Case {
        const char* how;
        std::function<void()> judge;
        std::size_t rows;
    };
    const std::vector<Case> cases {
        { "listed", [this] { scanDrive(); }, 0 },
        { "named on its own", [this] { basEqualizer::CheckFile(engine, window, "C:\\gone.com"); }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        window.rows.clear();
        window.fileErrors.clear();
        const auto path = root.write("gone.com", ovtest::AntivirusTestFile);
        engine.signatures.clear();
        engine.signatures.add(checksumOf("C:\\gone.com"), "EICAR-Test-File");
        // The seam is asked before the first read, with the file open and not yet judged.
        const ovtest::ScopedReadFault removing([&](std::int64_t) {
            std::filesystem::remove(path);
            return std::error_code();
        });

        c.judge();

        EXPECT_EQ(window.rows.size(), c.rows);
        EXPECT_TRUE(window.fileErrors.empty()) << window.fileErrors.front();
    }
}

// A file cut short while it is read, as the checks ask for bytes past the cut, has changed:
// met in a folder it is passed over like one removed, and the walk counts it ignored; named
// on its own it could not be judged and says so. A medium that fails where the file was cut
// is still a failure.
TEST_F(BasEqualizerTest, AFileCutShortWhileItIsReadIsPassedOverAsChanged)
{
    constexpr std::int64_t CutAt = 0x1000;
    constexpr std::uint32_t CodeOffset = 0x8000;
    const auto broken = std::make_error_code(std::errc::io_error);
    struct Case {
        const char* how;
        bool listed;
        std::error_code medium;
        std::vector<std::string> errors;
    };
    const std::string path = "C:\\cut.exe";
    const std::string realPath = (root.path() / "cut.exe").string(); // as the walk names it
    const std::vector<Case> cases {
        { "listed", true, {}, {} },
        { "named on its own", false, {}, { path + ": changed while it was read" } },
        { "listed, on a failing medium", true, broken, { realPath + ": " + broken.message() } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        window.rows.clear();
        window.fileErrors.clear();
        const auto file = root.write("cut.exe",
            ovtest::PeImageBuilder()
                .addSection({ .Name = ".text", .PointerToRawData = CodeOffset, .Data = ExpiroEntry })
                .fileSize(2 * CodeOffset)
                .build());
        basEqualizer::CheckFile(engine, window, path);
        ASSERT_EQ(names(), std::vector<std::string> { "Win32/Expiro" }) << "a detection while whole";
        window.rows.clear();
        bool cut = false;
        // The seam is asked for each offset before it is read.
        const ovtest::ScopedReadFault cutting([&](std::int64_t offset) {
            if (offset < CutAt)
                return std::error_code();
            if (!cut) {
                cut = true;
                std::filesystem::resize_file(file, CutAt);
            }
            return c.medium;
        });

        if (c.listed) {
            scanDrive();
            EXPECT_EQ(engine.scan.FilesScanned, c.errors.empty() ? "0" : "1");
        } else {
            basEqualizer::CheckFile(engine, window, path);
        }

        EXPECT_TRUE(cut);
        EXPECT_TRUE(window.rows.empty()) << window.rows.front().name;
        EXPECT_EQ(window.fileErrors, c.errors);
    }
}

// The stamp a row carries is the state the file was opened in, before a byte of it was read:
// a file written to while it is judged is no longer the file the verdict was reached on.
TEST_F(BasEqualizerTest, ARowKeepsTheStateItsFileWasOpenedIn)
{
    const auto path = root.write("grow.com", ovtest::AntivirusTestFile);
    engine.signatures.add(checksumOf("C:\\grow.com"), "EICAR-Test-File");
    const auto before = std::filesystem::file_size(path);
    bool written = false;
    // The seam is asked before the first read: the file grows as the verdict starts reading.
    const ovtest::ScopedReadFault growing([&](std::int64_t) {
        if (!written) {
            written = true;
            std::ofstream(path, std::ios::app) << "appended";
        }
        return std::error_code();
    });

    scanDrive();

    ASSERT_EQ(window.rows.size(), 1u);
    EXPECT_EQ(window.rows[0].file.stamp.size, before);
    EXPECT_NE(std::filesystem::file_size(path), before);
}

// One small file per check the verdict calls, each judged on demand and in real time with
// the heuristics on and off. Every file is also in the signature list under its own name,
// so a check that is skipped falls through to the list: a check dropped from the verdict
// fails its row. Files that two neighbouring checks would both name hold the order.
struct WiringCase {
    const char* check;
    std::string file;
    std::vector<std::uint8_t> bytes;
    // "" for no row.
    const char* onDemand;
    const char* onDemandWithoutHeuristics;
    const char* realtime;
    const char* realtimeWithoutHeuristics;
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return { text.begin(), text.end() }; }

// Images built alike share their first bytes and so their sampled checksum; a byte of the
// stub header that no check reads tells them apart in the list. Text after the image
// reaches the checks that read the whole file or its tail.
std::vector<std::uint8_t> Stamped(std::vector<std::uint8_t> image, std::uint8_t stamp, std::string_view tail = {})
{
    image.at(20) = stamp;
    image.insert(image.end(), tail.begin(), tail.end());
    return image;
}

// A program whose icon the test makes a suspect one.
std::vector<std::uint8_t> IconProgram(std::uint8_t stamp, std::string_view tail = {})
{
    return Stamped(ovtest::buildImageWithIcons({ ovtest::framedIcon(16, 24, 0x00FF00) }), stamp, tail);
}

const std::string_view ScriptWords = " AUTORUN WSCRIPT ";
const std::string_view MailOpener = " window.open(\"readme.eml\") ";

TEST_F(BasEqualizerTest, EachCheckNamesItsFileInTheVerdictsOrder)
{
    engine.icons.IconChecksums[3]
        = basIcon::FileChecksum(engine.icons, write("icon.bmp", ovtest::framedIconPicture(0x00FF00)));
    const std::string both = std::string(ScriptWords) + "no target \xEA\x3A\x69 here";

    const WiringCase cases[] = {
        { "entry point", "expiro.exe", Stamped(ovtest::PeImageBuilder().entryCode(ExpiroEntry).build(), 1),
            "Win32/Expiro", "Win32/Expiro", "Win32/Expiro", "Win32/Expiro" },
        { "entry point, header right after the stub", "stub.exe",
            Stamped(ovtest::PeImageBuilder().headerOffset(64).entryCode(ExpiroEntry).build(), 2), "Win32/Expiro",
            "Win32/Expiro", "stub.exe", "stub.exe" },
        { "section", "sality.exe",
            Stamped(ovtest::PeImageBuilder()
                        .addSection({ .Name = ".data",
                            .VirtualAddress = 0x2000,
                            .PointerToRawData = 0x600,
                            .Characteristics = 0xE0000020 })
                        .build(),
                3),
            "Win32/Sality", "Win32/Sality", "Win32/Sality", "Win32/Sality" },
        { "script", "a.vbs", Bytes("Set x = WScript.ScriptFullName\r\n"), "Malware Script", "a.vbs", "Malware Script",
            "a.vbs" },
        { "icon", "icon.exe", IconProgram(4), "Icon Suspect", "icon.exe", "Icon Suspect", "icon.exe" },
        { "web page", "page.htm", Bytes(MailOpener), "Infected HTML", "page.htm", "Infected HTML", "page.htm" },
        { "autorun", "autorun.inf", Bytes("[autorun]\r\nshellexecute=x.exe\r\n"), "Malware Autorun", "autorun.inf",
            "autorun.inf", "autorun.inf" },
        { "generic", "cabinet.exe", Bytes("MSCF cabinet with MSFT inside"), "Malware-Gen", "cabinet.exe", "cabinet.exe",
            "cabinet.exe" },
        { "shortcut", "link.lnk", Bytes("no target \xEA\x3A\x69 here"), "Malware Shorcut", "link.lnk", "link.lnk",
            "link.lnk" },
        { "checksum", "data.bin", Bytes(std::string(500, 'q')), "data.bin", "data.bin", "data.bin", "data.bin" },
        // The sampled checksum of zeros is all zeros: only the power checksum is listed.
        { "power checksum", "zeros.bin", std::vector<std::uint8_t>(1000, 0), "zeros.bin", "zeros.bin", "zeros.bin",
            "zeros.bin" },
        { "script before icon", "tool.com", IconProgram(5, ScriptWords), "Malware Script", "tool.com", "Malware Script",
            "tool.com" },
        { "icon before web page", "icon.htm", IconProgram(6, MailOpener), "Icon Suspect", "icon.htm", "Icon Suspect",
            "icon.htm" },
        { "web page before autorun", "autorun.htm", Bytes(std::string(MailOpener) + "shellexecute=x.exe"),
            "Infected HTML", "autorun.htm", "Infected HTML", "autorun.htm" },
        { "autorun before generic", "autorun.eml", Bytes("He says imissyou; shellexecute=x.exe"), "Malware Autorun",
            "autorun.eml", "autorun.eml", "autorun.eml" },
        { "script before shortcut", "both.lnk", Bytes(both), "Malware Script", "both.lnk", "Malware Script",
            "both.lnk" },
    };
    std::set<std::string> checksums;
    for (const WiringCase& c : cases) {
        const std::string checksum = checksumOf(write(c.file, c.bytes));
        ASSERT_TRUE(checksums.insert(checksum).second) << c.file << " has the checksum of another file";
        engine.signatures.add(checksum, c.file);
    }
    write("clean.txt", "nothing to see");

    struct Pass {
        bool realtime;
        bool heuristics;
        const char* WiringCase::*expected;
    };
    const Pass passes[] = {
        { false, true, &WiringCase::onDemand },
        { false, false, &WiringCase::onDemandWithoutHeuristics },
        { true, true, &WiringCase::realtime },
        { true, false, &WiringCase::realtimeWithoutHeuristics },
    };
    for (const Pass& pass : passes) {
        window.settings[Switch::Heuristics] = pass.heuristics;
        for (const WiringCase& c : cases) {
            window.rows.clear();
            const std::string path = sandbox.win(c.file);
            if (pass.realtime)
                basEqualizer::CheckFileRealtime(engine, window, path);
            else
                basEqualizer::CheckFile(engine, window, path);
            const std::string expected = c.*pass.expected;
            EXPECT_EQ(names(), expected.empty() ? std::vector<std::string> {} : std::vector<std::string> { expected })
                << c.check << (pass.realtime ? ", real time" : ", on demand")
                << (pass.heuristics ? ", heuristics on" : ", heuristics off");
        }
        window.rows.clear();
        basEqualizer::CheckFile(engine, window, sandbox.win("clean.txt"));
        basEqualizer::CheckFileRealtime(engine, window, sandbox.win("clean.txt"));
        EXPECT_TRUE(window.rows.empty()) << "a clean file";
    }
}

} // namespace
