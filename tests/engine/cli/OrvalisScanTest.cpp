// The headless scanner end to end: the delivered signature list, the walk and the
// verdict over folders of real files; its exit status and its lines.
#include "engine/signatures/HuffmanCodec.h"
#include "tests/engine/cli/ScannerProcess.h"
#include "tests/support/AntivirusTestFile.h"
#include "tests/support/NestedFolders.h"
#include "tests/support/PeImageBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TmpfsMount.h"
#include "tests/support/UnderAddressSanitizer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using clitest::RunScanner;
using clitest::ScannerLaunch;
using clitest::ScannerRun;

std::set<std::string> lines(const std::string& text)
{
    std::set<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.insert(line);
    return result;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

const std::string Eicar(ovtest::AntivirusTestFile);
const std::string MaliciousPage = "<html><body><script language=\"VBScript\">\r\n"
                                  "CreateObject(\"WScript.Shell\").RegWrite \"HKCU\\Software\\Microsoft\\Windows\\"
                                  "CurrentVersion\\Policies\\System\\DisableTaskMgr\", 1, \"REG_DWORD\"\r\n"
                                  "</script></body></html>\r\n";
const std::string HarmlessPage
    = "<html><body><script language=\"VBScript\">\r\nMsgBox \"Hello\"\r\n</script></body></html>\r\n";

TEST(OrvalisScan, NamesEachDetectionOfAFolderAndNothingElse)
{
    ovtest::TempFolder folder;
    const auto eicar = folder.write("eicar.com", Eicar);
    const auto eicarWithBreak = folder.write("deep/er/eicar.txt", Eicar + "\r\n");
    const auto image = folder.write(
        "Tool.EXE", ovtest::PeImageBuilder().entryCode(ovtest::HexBytes("90 60 E8 05 05 05 05 61 E9")).build());
    const auto autorun = folder.write("autorun.inf", "[autorun]\r\nshellexecute=x.exe\r\n");
    folder.write("clean.txt", "nothing to see here");

    const ScannerRun run = RunScanner({ { "--signatures", DELIVERED_LIST, folder.path() } });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines(run.output),
        (std::set<std::string> { "EICAR-Test-File\t" + eicar.string(), "EICAR-Test-File\t" + eicarWithBreak.string(),
            "Win32/Expiro\t" + image.string() }));
    // The autorun file is a detection of the heuristics only.
    EXPECT_EQ(lines(RunScanner({ { "--heuristics", autorun } }).output),
        (std::set<std::string> { "Malware Autorun\t" + autorun.string() }));
}

// Neither a name holding a backslash nor a path too long for the Windows calls keeps a file
// from its verdict; a file that cannot be read is named on the error stream.
TEST(OrvalisScan, JudgesDeepPathsAndBackslashNamesAndNamesWhatItCannotRead)
{
    ovtest::TempFolder folder;
    std::string deep;
    for (int level = 0; level < 5; ++level)
        deep += std::string(59, static_cast<char>('a' + level)) + "/";
    const std::string deepFile = folder.write(deep + "eicar.com", Eicar).string();
    const std::string slashFile = folder.write("back\\slash.com", Eicar).string();
    const std::string unreadable = folder.write("unreadable.com", Eicar).string();
    ASSERT_GE(deepFile.size(), 300u);

    const std::set<std::string> found { "EICAR-Test-File\t" + deepFile,
        "EICAR-Test-File\t" + folder.path().string() + "/back\\\\slash.com" };
    EXPECT_EQ(lines(RunScanner({ { deepFile, slashFile } }).output), found);
    // Root reads every file whatever its mode bits: only another user is refused.
    if (::geteuid() != 0) {
        std::filesystem::permissions(unreadable, std::filesystem::perms::none);
        const ScannerRun whole = RunScanner({ { folder.path() } });
        EXPECT_EQ(lines(whole.output), found);
        EXPECT_EQ(whole.errors, "orvalis-scan: " + unreadable + ": Permission denied\n");
        EXPECT_EQ(whole.status, 2);
    }
}

// AddressSanitizer's allocator keeps what is freed for a while and maps terabytes of shadow:
// under it, the memory a scan takes is not measured.
constexpr bool MemoryMeasured = !ovtest::UnderAddressSanitizer;

// A chain of 2,000 folders of the longest names the system takes, a detection at the bottom
// half a megabyte of path down: the scan finds it in less than 64 MB. Its address space is
// bounded too, so that a walk that holds the path once per level fails within a gigabyte
// instead of taking several.
TEST(OrvalisScan, ADeepTreeOfLongNamesIsScannedInLittleMemory)
{
    constexpr int Levels = 2000;
    rlimit descriptors {};
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_max < 2 * Levels + 64)
        GTEST_SKIP() << "the system lets the scanner hold too few folders open";
    ovtest::TempFolder folder;
    const ovtest::NestedFolders tree(folder.path(), Levels, std::string(255, 'n'), Eicar);
    ScannerLaunch launch { { folder.path() } };
    if (MemoryMeasured)
        launch.addressSpace = rlim_t { 1 } << 30;

    const ScannerRun run = RunScanner(launch);

    EXPECT_EQ(run.status, 1) << run.errors.substr(0, 300);
    EXPECT_TRUE(run.output == "EICAR-Test-File\t" + tree.bottom() + "\n") << run.output.substr(0, 300);
    if (!MemoryMeasured)
        GTEST_SKIP() << "memory is not measured under AddressSanitizer";
    EXPECT_LT(run.peakKilobytes, 64 * 1024);
}

// A walk over a real tree meets links that lead nowhere, masked units (links to
// /dev/null), FIFOs and sockets: none holds a file to judge, so none is opened (a writer
// waiting on a FIFO keeps waiting) and the scan of a clean tree exits 0. Named on the
// command line, each is a target that could not be judged.
TEST(OrvalisScan, EntriesThatAreNoFilesArePassedOverUnopenedUnlessNamed)
{
    ovtest::TempFolder folder;
    folder.write("clean.txt", "nothing to see here");
    const std::string dangling = (folder.path() / "dangling.com").string();
    std::filesystem::create_symlink(folder.path() / "gone.com", dangling);
    const std::string masked = (folder.path() / "masked.service").string();
    std::filesystem::create_symlink("/dev/null", masked);
    const std::string pipe = (folder.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        const int fd = ::open(pipe.c_str(), O_WRONLY);
        _exit(fd >= 0 && ::write(fd, "data", 4) == 4 ? 0 : 1);
    }
    ::close(ready[1]);
    char none;
    ASSERT_EQ(::read(ready[0], &none, 1), 0);
    ::close(ready[0]);
    // The writer has closed its end of the readiness pipe: it now waits in its open.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const ScannerRun walked = RunScanner({ { folder.path() } });
    const ScannerRun named = RunScanner({ { dangling, masked, pipe } });

    EXPECT_EQ(::waitpid(writer, nullptr, WNOHANG), 0) << "the writer was released";
    const int reader = ::open(pipe.c_str(), O_RDONLY);
    char data[8] = {};
    EXPECT_EQ(::read(reader, data, sizeof data), 4);
    ::close(reader);
    int writerStatus = -1;
    ASSERT_EQ(::waitpid(writer, &writerStatus, 0), writer);
    EXPECT_EQ(writerStatus, 0);

    EXPECT_EQ(walked.output, "");
    EXPECT_EQ(walked.errors, "");
    EXPECT_EQ(walked.status, 0);
    EXPECT_EQ(named.output, "");
    EXPECT_EQ(lines(named.errors),
        (std::set<std::string> { "orvalis-scan: " + dangling + ": No such file or directory",
            "orvalis-scan: " + masked + ": not a regular file", "orvalis-scan: " + pipe + ": not a regular file" }));
    EXPECT_EQ(named.status, 2);
}

// A script reads the exit status: 0 nothing found, 1 a detection, 2 anything that kept a
// file from its verdict; each error is one line naming the file and why.
TEST(OrvalisScan, ExitStatusAndErrorLines)
{
    ovtest::TempFolder folder;
    const std::string eicar = folder.write("eicar.com", Eicar).string();
    const std::string clean = folder.write("clean.txt", "nothing to see here").string();
    const std::string dashed = folder.write("-dashed.com", Eicar).string();
    const std::string missing = (folder.path() / "missing.com").string();
    const std::string_view listText = "Version=1;\r\nC4552534924385:EICAR-Test-File\r\nno colon here";
    const auto packedList
        = HuffmanCodec::pack(std::span(reinterpret_cast<const std::uint8_t*>(listText.data()), listText.size()));
    const std::string damaged = folder.write("damaged.ovdb", packedList).string();
    // A drive that holds neither the files above nor the delivered list.
    const std::string onDrive = folder.write("drive/eicar.com", Eicar).string();
    const std::string table = folder.write("drives", "C: " + (folder.path() / "drive").string() + " fixed\n");
    // Root opens every file whatever its mode bits; this one is write-only to root too.
    const std::string unreadable = "/proc/sys/vm/drop_caches";

    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        std::string output;
        std::string errors; // without its line break
        bool usageFollows = false;
        bool onlyDriveIsSubfolder = false;
    };
    const std::string nothingScanned = "; nothing scanned";
    const Case cases[] = {
        { "clean", { clean }, 0, "", "" },
        { "detection with the delivered list", { eicar }, 1, "EICAR-Test-File\t" + eicar + "\n", "" },
        { "detection with a list given", { "--signatures", DELIVERED_LIST, eicar }, 1,
            "EICAR-Test-File\t" + eicar + "\n", "" },
        { "missing target", { missing }, 2, "", "orvalis-scan: " + missing + ": No such file or directory" },
        { "unreadable target", { unreadable }, 2, "", "orvalis-scan: " + unreadable + ": Permission denied" },
        { "a detection and an error", { eicar, missing }, 2, "EICAR-Test-File\t" + eicar + "\n",
            "orvalis-scan: " + missing + ": No such file or directory" },
        { "bad option", { "--heuristic", eicar }, 2, "", "orvalis-scan: unknown option '--heuristic'", true },
        { "list file not given", { eicar, "--signatures" }, 2, "",
            "orvalis-scan: option '--signatures' needs a list file", true },
        { "nothing to scan", { "--heuristics" }, 2, "", "orvalis-scan: no file or folder to scan", true },
        { "damaged list", { "--signatures", damaged, eicar }, 2, "",
            "orvalis-scan: " + damaged + ": signature list is damaged: 1 line could not be read" + nothingScanned },
        { "missing list", { "--signatures=" + missing, eicar }, 2, "",
            "orvalis-scan: " + missing + ": signature list cannot be opened: No such file or directory"
                + nothingScanned },
        { "end of options", { "--", "-dashed.com" }, 1, "EICAR-Test-File\t" + dashed + "\n", "" },
        { "target on no drive", { eicar }, 2, "", "orvalis-scan: " + eicar + ": is on no drive", false, true },
        { "list on no drive", { onDrive }, 1, "EICAR-Test-File\t" + onDrive + "\n", "", false, true },
        { "damaged list on no drive", { "--signatures", damaged, onDrive }, 2, "",
            "orvalis-scan: " + damaged + ": signature list is damaged: 1 line could not be read" + nothingScanned,
            false, true },
    };
    for (const Case& c : cases) {
        if (c.arguments == std::vector<std::string> { unreadable } && ::access(unreadable.c_str(), F_OK) != 0)
            continue;
        ScannerLaunch launch { c.arguments };
        launch.folder = folder.path();
        if (c.onlyDriveIsSubfolder)
            launch.environment["ORVALIS_DRIVE_TABLE"] = table;
        const ScannerRun run = RunScanner(launch);
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.output, c.output) << c.what;
        if (c.usageFollows) {
            EXPECT_EQ(firstLine(run.errors), c.errors) << c.what;
            EXPECT_TRUE(run.errors.substr(c.errors.size() + 1).starts_with("usage: orvalis-scan ")) << c.what;
        } else {
            EXPECT_EQ(run.errors, c.errors.empty() ? "" : c.errors + "\n") << c.what;
        }
    }

    const ScannerRun help = RunScanner({ { "--help" } });
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("usage: orvalis-scan ")) << help.output;
    EXPECT_NE(help.output.find(DELIVERED_LIST), std::string::npos) << help.output;
    EXPECT_EQ(help.errors, "");
}

// The verdict does not depend on where the program lies or is started from: a copy of
// the scanner in a read-only folder, started there with a read-only home, judges a page
// whose script block is malicious, loads the list it was built with and leaves nothing
// behind in its private working folder.
TEST(OrvalisScan, JudgesAPageFromAReadOnlyFolderWithAReadOnlyHome)
{
    ovtest::TempFolder folder;
    const auto readOnly = folder.path() / "read-only";
    // Root writes through every mode bit but not onto a read-only mount.
    const ovtest::TmpfsMount mount(readOnly, 32 << 20);
    const auto program = readOnly / "bin" / "orvalis-scan";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(ORVALIS_SCAN, program);
    const auto home = readOnly / "home";
    std::filesystem::create_directories(home);
    const auto page = readOnly / "page.htm";
    std::ofstream(page) << MaliciousPage;
    if (mount.mounted()) {
        ASSERT_TRUE(mount.remountReadOnly());
    } else {
        for (const auto& made : { home, program.parent_path(), readOnly })
            std::filesystem::permissions(made, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    ASSERT_NE(::access(home.c_str(), W_OK), 0);
    const auto runtime = folder.makeFolder("runtime");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

    ScannerLaunch launch { { "--heuristics", "page.htm" }, program, readOnly };
    launch.environment = { { "HOME", home.string() }, { "XDG_RUNTIME_DIR", runtime.string() } };
    const ScannerRun run = RunScanner(launch);

    EXPECT_EQ(run.output, "Infected HTML\t" + page.string() + "\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(std::filesystem::is_empty(runtime));
    if (!mount.mounted()) {
        for (const auto& made : { readOnly, program.parent_path(), home })
            std::filesystem::permissions(made, std::filesystem::perms::owner_all);
    }
}

// Detections that cannot be written are no clean scan: a full disk or a reader that went
// away is told in one line, and the status says the scan failed.
TEST(OrvalisScan, AnOutputThatCannotBeWrittenIsAnError)
{
    ovtest::TempFolder folder;
    const std::string eicar = folder.write("eicar.com", Eicar).string();
    int closedPipe[2];
    ASSERT_EQ(::pipe(closedPipe), 0);
    ::close(closedPipe[0]);
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    struct Case {
        const char* what;
        int output;
        std::string error;
    };
    const Case cases[] = {
        { "full disk", full, std::strerror(ENOSPC) },
        { "reader gone", closedPipe[1], std::strerror(EPIPE) },
    };
    for (const Case& c : cases) {
        ScannerLaunch launch { { eicar } };
        launch.outputDescriptor = c.output;
        const ScannerRun run = RunScanner(launch);
        EXPECT_EQ(run.errors, "orvalis-scan: standard output: " + c.error + "\n") << c.what;
        EXPECT_EQ(run.status, 2) << c.what;
    }
    ::close(full);
    ::close(closedPipe[1]);
}

// Ctrl-C, SIGTERM and SIGHUP stop a scan where it stands: the scanner removes its working
// folder and tells by its status which signal ended it.
TEST(OrvalisScan, AnEndSignalMidScanLeavesNoWorkingFolder)
{
    ovtest::TempFolder folder;
    constexpr int Files = 3000;
    for (int i = 0; i < Files; ++i)
        folder.write("tree/" + std::to_string(i % 10) + "/eicar" + std::to_string(i) + ".com", Eicar);
    const auto runtime = folder.makeFolder("runtime");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        ScannerLaunch launch { { (folder.path() / "tree").string() } };
        launch.environment["XDG_RUNTIME_DIR"] = runtime.string();
        clitest::ScannerProcess scanner(launch);
        // Detections are written in blocks; the first block shows the walk under way.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (scanner.outputSoFar().empty() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        scanner.sendSignal(SIGSTOP);
        scanner.sendSignal(signal);
        scanner.sendSignal(SIGCONT);
        const ScannerRun run = scanner.finish();

        EXPECT_EQ(run.status, 128 + signal) << signal;
        EXPECT_LT(lines(run.output).size(), static_cast<std::size_t>(Files)) << signal;
        EXPECT_TRUE(std::filesystem::is_empty(runtime)) << signal;
    }
}

// A scanner whose reader stops reading waits in its write; an end signal still ends it
// at once, with the status that names the signal and no working folder left.
TEST(OrvalisScan, AnEndSignalEndsAScanBlockedOnAFullPipe)
{
    ovtest::TempFolder folder;
    constexpr int Files = 3000;
    for (int i = 0; i < Files; ++i)
        folder.write("tree/eicar" + std::to_string(i) + ".com", Eicar);
    const auto runtime = folder.makeFolder("runtime");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        int unread[2];
        ASSERT_EQ(::pipe2(unread, O_CLOEXEC), 0);
        ScannerLaunch launch { { (folder.path() / "tree").string() } };
        launch.environment["XDG_RUNTIME_DIR"] = runtime.string();
        launch.outputDescriptor = unread[1];
        clitest::ScannerProcess scanner(launch);
        ::close(unread[1]);
        // The pipe is full once what waits in it stops growing while the scanner still runs:
        // its output is far more than a pipe holds.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int waiting = 0;
        for (int still = 0; still < 50 && std::chrono::steady_clock::now() < giveUp;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            int now = 0;
            ::ioctl(unread[0], FIONREAD, &now);
            still = now > 0 && now == waiting ? still + 1 : 0;
            waiting = now;
        }
        ASSERT_FALSE(scanner.endsWithin(std::chrono::milliseconds(0))) << "the scanner ended without a full pipe";

        scanner.sendSignal(signal);
        const bool ended = scanner.endsWithin(std::chrono::seconds(10));
        ::close(unread[0]);
        ASSERT_TRUE(ended) << "signal " << signal << " did not end a scanner blocked on its output";
        EXPECT_EQ(scanner.finish().status, 128 + signal) << signal;
        EXPECT_TRUE(std::filesystem::is_empty(runtime)) << signal;
    }
}

// A name is the user's to choose, and may hold a line break: it is printed escaped, so
// that it cannot forge a detection line or an error line.
TEST(OrvalisScan, ACraftedNameCannotForgeALine)
{
    ovtest::TempFolder folder;
    const std::string forged = "x.com\nEICAR-Test-File\tforged.com";
    const std::string printed = "x.com\\nEICAR-Test-File\\tforged.com";
    folder.write(forged, Eicar);
    const std::string root = folder.path().string() + "/";

    const ScannerRun run = RunScanner({ { root, root + "gone\n" + forged } });

    EXPECT_EQ(run.output, "EICAR-Test-File\t" + root + printed + "\n");
    EXPECT_EQ(run.errors, "orvalis-scan: " + root + "gone\\n" + printed + ": No such file or directory\n");
}

// In a UTF-8 locale a name's own letters are printed as they are, and what a reader would
// take for a line break or a terminal for a control sequence is escaped.
TEST(OrvalisScan, PrintsTheCharactersTheLocaleCallsPrintableAndEscapesTheRest)
{
    ovtest::TempFolder folder;
    const auto file = folder.write("caf\xc3\xa9 \xc2\x85" "a\xe2\x80\xa8" "b\xc2\x9b" "2J.com", Eicar);
    ScannerLaunch launch { { file } };
    launch.environment["LC_ALL"] = "C.UTF-8";

    const ScannerRun run = RunScanner(launch);

    EXPECT_EQ(run.output,
        "EICAR-Test-File\t" + folder.path().string() + "/caf\xc3\xa9 \\302\\205a\\342\\200\\250b\\302\\2332J.com\n");
}

// Each scan has working files of its own: two at once over the same pages find what one
// finds alone.
TEST(OrvalisScan, TwoScansAtOnceFindWhatOneFinds)
{
    ovtest::TempFolder folder;
    std::set<std::string> malicious;
    for (int i = 0; i < 600; ++i) {
        const std::string name = "page" + std::to_string(i) + ".htm";
        const auto path = folder.write(name, i % 2 == 0 ? MaliciousPage : HarmlessPage);
        if (i % 2 == 0)
            malicious.insert("Infected HTML\t" + path.string());
    }
    const ScannerLaunch launch { { "--heuristics", folder.path() } };

    const ScannerRun alone = RunScanner(launch);
    clitest::ScannerProcess first(launch);
    clitest::ScannerProcess second(launch);
    const ScannerRun firstRun = first.finish();
    const ScannerRun secondRun = second.finish();

    for (const ScannerRun* run : { &alone, &firstRun, &secondRun }) {
        EXPECT_EQ(lines(run->output), malicious);
        EXPECT_EQ(run->errors, "");
        EXPECT_EQ(run->status, 1);
    }
}

// A file another program cuts short while the scanner reads it is the file changing: met in
// a folder it is passed over like a file removed meanwhile, and the scan of a clean folder
// exits 0; named on its own it could not be judged, and says why. The cut comes between the
// first bytes and the rest, where the image checks read the entry code.
TEST(OrvalisScan, AFileCutShortWhileItIsReadIsPassedOverAsChanged)
{
    constexpr std::uint32_t CodeOffset = 0x8000;
    const auto image = ovtest::PeImageBuilder()
                           .addSection({ .Name = ".text",
                               .PointerToRawData = CodeOffset,
                               .Data = ovtest::HexBytes("90 60 E8 05 05 05 05 61 E9 90 90 90") })
                           .fileSize(2 * CodeOffset)
                           .build();
    struct Case {
        const char* what;
        bool namedOnItsOwn;
        int status;
        const char* error; // after the path
    };
    const Case cases[] = {
        { "in a folder", false, 0, nullptr },
        { "named on its own", true, 2, "changed while it was read" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ovtest::TempFolder folder;
        folder.write("clean.txt", "nothing to see here");
        const std::string cut = folder.write("cut.exe", image).string();
        ASSERT_EQ(RunScanner({ { cut } }).status, 1) << "a detection while whole";
        const std::string note = (folder.path() / "cut.note").string();
        ScannerLaunch launch { { c.namedOnItsOwn ? cut : folder.path().string() } };
        launch.environment = { { "LD_PRELOAD", CUT_ON_READ }, { "OV_CUT_FILE", cut }, { "OV_CUT_TO", "4096" },
            { "OV_CUT_NOTE", note }, { "ASAN_OPTIONS", "verify_asan_link_order=0" } };

        const ScannerRun run = RunScanner(launch);

        ASSERT_EQ(ovtest::ReadAll(note), "cut\n");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, c.error ? "orvalis-scan: " + cut + ": " + c.error + "\n" : "");
    }
}

// At a low hard limit on descriptors the scanner holds folders open down to half of it, and
// the files it opens ahead of the walk come out of what is left: a tree deep enough to hold
// folders at every limit, with more files per folder than are opened ahead, is scanned
// whole at each limit.
TEST(OrvalisScan, ATreeIsScannedWholeAtLowDescriptorLimits)
{
    constexpr int Levels = 16;
    constexpr int FilesPerLevel = 24;
    ovtest::TempFolder folder;
    std::set<std::string> detections;
    std::string level;
    for (int depth = 0; depth < Levels; ++depth) {
        level += "level" + std::to_string(depth) + "/";
        for (int file = 1; file < FilesPerLevel; ++file)
            folder.write(level + "clean" + std::to_string(file) + ".txt", "nothing to see here");
        detections.insert("EICAR-Test-File\t" + folder.write(level + "eicar.com", Eicar).string());
    }

    for (int limit = 15; limit <= 26; ++limit) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const std::string descriptors = std::to_string(limit);
        ScannerLaunch launch { { "--nofile=" + descriptors + ":" + descriptors, ORVALIS_SCAN, folder.path() } };
        launch.program = "/usr/bin/prlimit";

        const ScannerRun run = RunScanner(launch);

        EXPECT_EQ(lines(run.output), detections);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.status, 1);
    }
}

} // namespace
