#include "engine/scan/basScan.h"

#include "platform/DescriptorLimit.h"
#include "platform/Drives.h"
#include "platform/FileHandles.h"
#include "tests/support/NestedFolders.h"
#include "tests/support/RecordingScanWindow.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/TmpfsMount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The process's own limit on open descriptors, set for the life of the scope.
class DescriptorLimitScope {
public:
    explicit DescriptorLimitScope(rlim_t soft)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_before);
        rlimit lowered = m_before;
        lowered.rlim_cur = soft;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimitScope() { ::setrlimit(RLIMIT_NOFILE, &m_before); }
    DescriptorLimitScope(const DescriptorLimitScope&) = delete;
    DescriptorLimitScope& operator=(const DescriptorLimitScope&) = delete;

private:
    rlimit m_before {};
};

// A sandbox drive S:, with a walk whose verdicts are recorded.
class BasScanTest : public testing::Test {
protected:
    BasScanTest() { sandbox.use(platform::DriveTable::fromText("S: " + root.path().string() + " fixed\n")); }

    ovtest::SandboxDrive sandbox;
    const ovtest::TempFolder& root = sandbox.folder();
    ScanState state;
    ovtest::RecordingScanWindow window;
    // The Windows-form paths the verdicts were given, and the real paths in the same order.
    std::vector<std::string> checked;
    std::vector<std::string> checkedReal;
    std::vector<std::string> checkedRealtime;
    std::vector<std::string> checkedRealtimeReal;
    // Windows-form paths of the files the recorded verdict cannot read.
    std::set<std::string> unreadable;
    // Windows-form paths of the files the recorded verdict runs out of memory on.
    std::set<std::string> exhausting;
    ScanWalk walk { state, window,
        [this](const std::string& p, const platform::WalkedFile& file) {
            if (exhausting.contains(p))
                throw std::bad_alloc();
            checked.push_back(p);
            checkedReal.push_back(file.realPath);
            return !unreadable.contains(p);
        },
        [this](const std::string& p, const platform::WalkedFile& file) {
            checkedRealtime.push_back(p);
            checkedRealtimeReal.push_back(file.realPath);
            return true;
        } };

    void countAndScan(const std::string& winRoot)
    {
        basScan::ResetScanStats(walk);
        basScan::CountFiles(walk, winRoot, OvTrue);
        state.FilesRemaining = state.ScanTally;
        state.ScanTally = "0";
        basScan::ScanFolder(walk, winRoot, OvTrue);
    }
};

TEST_F(BasScanTest, CountsAndChecksEveryFileOfTheTree)
{
    root.write("a.exe", "x");
    root.write("sub/b.txt", "x");
    root.write("sub/deeper/.hidden", "x");
    root.makeFolder("empty");

    basScan::ResetScanStats(walk);
    basScan::CountFiles(walk, "S:\\", OvTrue);
    EXPECT_EQ(state.ScanTally, "3");
    state.FilesRemaining = state.ScanTally;
    state.ScanTally = "0";
    basScan::ScanFolder(walk, "S:", OvTrue);

    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, (std::vector<std::string> { "S:\\a.exe", "S:\\sub\\b.txt", "S:\\sub\\deeper\\.hidden" }));
    EXPECT_EQ(state.FilesScanned, "3");
    EXPECT_EQ(state.FilesRemaining, "0");
    EXPECT_EQ(state.FilesIgnored, "0");
    EXPECT_EQ(state.WalkActive, OvTrue);
    EXPECT_EQ(state.ScanStopped, OvFalse);
    EXPECT_EQ(state.CurrentFolder.substr(0, 6), "S:\\sub");
}

TEST_F(BasScanTest, ExtensionFilterUsesTheTailSubstringRule)
{
    // ".HTML" passes through "TML", ".db" through ".DB", "s l" across the blank of "SYS LNK".
    for (const char* name : { "a.exe", "b.HTML", "c.db", "d.inf", "e.doc", "f.jpg", "g s l" })
        root.write(name, "x");
    window.settings[Switch::ExtensionFilter] = true;

    countAndScan("S:\\");

    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, (std::vector<std::string> { "S:\\a.exe", "S:\\b.HTML", "S:\\c.db", "S:\\d.inf", "S:\\g s l" }));
    EXPECT_EQ(state.FilesIgnored, "2");
    EXPECT_EQ(state.FilesScanned, "7");
    EXPECT_EQ(state.ScanTally, "7");
    EXPECT_EQ(state.FilesRemaining, "0");
}

TEST_F(BasScanTest, StopDuringCountingLeavesCountingOffAndChecksNothing)
{
    for (int i = 0; i < 5; ++i)
        root.write("dir" + std::to_string(i) + "/f", "x");
    int pumps = 0;
    const ovtest::ScopedEventPump pump([&] {
        if (++pumps == 2)
            basScan::StopScan(state);
    });

    basScan::ResetScanStats(walk);
    basScan::CountFiles(walk, "S:\\", OvTrue);

    EXPECT_EQ(state.CountingFiles, OvFalse);
    EXPECT_EQ(state.ScanStopped, OvTrue);
    EXPECT_LT(std::stoi(state.ScanTally), 5);
    EXPECT_TRUE(checked.empty());
}

TEST_F(BasScanTest, StopWhilePausedFinishesTheHeldEntryThenEnds)
{
    for (const char* name : { "1", "2", "3" })
        root.write(name, "x");
    state.ScanPaused = OvTrue;
    int pumps = 0;
    const ovtest::ScopedEventPump pump([&] {
        // The driver's STOP: the pause ends with it.
        if (++pumps == 3) {
            state.ScanStopped = OvTrue;
            basScan::StopScan(state);
            state.ScanPaused = OvFalse;
        }
    });

    basScan::ScanFolder(walk, "S:\\", OvTrue);

    EXPECT_EQ(checked.size(), 1u);
    EXPECT_EQ(state.FilesScanned, "1");
    EXPECT_EQ(state.WalkActive, OvFalse);
}

TEST_F(BasScanTest, SymlinkLoopsUnreadableFoldersAndOddNamesDoNotStopTheWalk)
{
    root.write("loop/inner/file.exe", "x");
    std::filesystem::create_directory_symlink(root.path() / "loop", root.path() / "loop/inner/back");
    root.write(std::string("bad\xff\xfe.exe"), "x");
    const auto locked = root.makeFolder("locked");
    root.write("locked/secret.exe", "x");
    std::filesystem::permissions(locked, std::filesystem::perms::none);

    countAndScan("S:\\");

    EXPECT_NE(std::find(checked.begin(), checked.end(), "S:\\loop\\inner\\file.exe"), checked.end());
    EXPECT_NE(std::find(checked.begin(), checked.end(), std::string("S:\\bad\xff\xfe.exe")), checked.end());
    // Counting and scanning met the same files, so nothing is left over.
    EXPECT_EQ(state.FilesRemaining, "0");
    EXPECT_EQ(state.FilesScanned, std::to_string(checked.size()));
    // Root lists every folder; anyone else is told of the one that was passed over.
    if (::geteuid() != 0) {
        EXPECT_EQ(
            window.fileErrors, std::vector<std::string> { (root.path() / "locked").string() + ": Permission denied" });
    }
}

TEST_F(BasScanTest, ARootThatCannotBeListedIsReported)
{
    basScan::ScanFolder(walk, "S:\\missing\\", OvTrue);

    EXPECT_TRUE(checked.empty());
    EXPECT_EQ(window.fileErrors, std::vector<std::string> { "S:\\missing\\: No such file or directory" });
}

TEST_F(BasScanTest, DeepFoldersAndBackslashNamesReachTheVerdictByTheirRealPaths)
{
    // Five folders of 59 characters: the Windows-form path of the file is 312 characters,
    // far beyond what the Windows calls take.
    std::string deep;
    for (int level = 0; level < 5; ++level)
        deep += std::string(59, static_cast<char>('a' + level)) + "/";
    deep += "test.com";
    root.write(deep, "x");
    root.write("back\\slash.com", "x");
    root.write("odd\\dir/inner.exe", "x");
    std::string deepWindows = "S:\\" + deep;
    std::replace(deepWindows.begin(), deepWindows.end(), '/', '\\');
    ASSERT_GE(deepWindows.size(), 300u);

    countAndScan("S:\\");

    std::vector<std::pair<std::string, std::string>> judged;
    for (std::size_t i = 0; i < checked.size(); ++i)
        judged.emplace_back(checked[i], checkedReal[i]);
    std::sort(judged.begin(), judged.end());
    const std::string real = root.path().string() + "/";
    EXPECT_EQ(judged,
        (std::vector<std::pair<std::string, std::string>> { { deepWindows, real + deep },
            { "S:\\back\\slash.com", real + "back\\slash.com" },
            { "S:\\odd\\dir\\inner.exe", real + "odd\\dir/inner.exe" } }));
    EXPECT_EQ(state.FilesScanned, "3");
    EXPECT_EQ(state.FilesRemaining, "0");

    std::string folder = "S:\\";
    basScan::ScanFolderRealtime(walk, folder);
    std::sort(checkedRealtimeReal.begin(), checkedRealtimeReal.end());
    EXPECT_EQ(checkedRealtimeReal, std::vector<std::string> { real + "back\\slash.com" });
}

// A walk holds a folder open per level, as many levels as half the descriptors the
// process may have, and reaches the folders below by their paths. 600 levels of 8-letter
// names make a path of some 5,400 bytes: held whole they are walked to the bottom; with few
// descriptors the walk comes to a path the system refuses, and reports that folder.
TEST_F(BasScanTest, ATreeIsWalkedAsDeepAsTheDescriptorsHoldAndReportedBeyond)
{
    constexpr int Levels = 600;
    platform::RaiseDescriptorLimit();
    if (platform::DescriptorLimit() < 4 * Levels)
        GTEST_SKIP() << "the system lets the process hold too few descriptors";
    const ovtest::NestedFolders tree(root.path(), Levels, "nestedxx");

    countAndScan("S:\\");

    EXPECT_EQ(checkedReal, std::vector<std::string> { tree.bottom() });
    EXPECT_TRUE(window.fileErrors.empty()) << window.fileErrors.front();

    checkedReal.clear();
    {
        const DescriptorLimitScope few(128);
        countAndScan("S:\\");
    }
    EXPECT_TRUE(checkedReal.empty());
    ASSERT_EQ(window.fileErrors.size(), 1u);
    EXPECT_TRUE(window.fileErrors[0].ends_with("/nestedxx: File name too long")) << window.fileErrors[0];
}

// Memory that runs out for one folder, while it is listed or while a file in it is judged,
// passes that folder over and names it like a folder that could not be read; the folders
// listed after it are still walked.
TEST_F(BasScanTest, AFolderThatMemoryRanOutForIsReportedAndTheWalkGoesOn)
{
    for (const char* file : { "tree/one/1.com", "tree/two/2.com", "tree/three/3.com", "tree/top.com", "solo/solo.com" })
        root.write(file, "x");
    const std::string real = root.path().string() + "/";
    const std::string outOfMemory = ": Cannot allocate memory";
    const std::vector<std::string> treeFiles { "S:\\tree\\one\\1.com", "S:\\tree\\three\\3.com",
        "S:\\tree\\top.com", "S:\\tree\\two\\2.com" };

    // The sub-folder the walk lists first: those after it are passed over too when the
    // failure ends more than its own folder.
    std::string firstFolder;
    {
        const ovtest::ScopedListingFault fault([&](const std::string& folder) {
            if (firstFolder.empty() && folder.starts_with(real + "tree/"))
                firstFolder = folder;
            if (folder == firstFolder)
                throw std::bad_alloc();
        });
        countAndScan("S:\\tree\\");
    }
    ASSERT_FALSE(firstFolder.empty());
    EXPECT_EQ(window.fileErrors, std::vector<std::string> { firstFolder + outOfMemory });
    const std::string lost = "S:\\tree\\" + firstFolder.substr(real.size() + 5) + "\\";
    std::vector<std::string> found;
    std::copy_if(treeFiles.begin(), treeFiles.end(), std::back_inserter(found),
        [&](const std::string& file) { return !file.starts_with(lost); });
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, found);

    struct Case {
        const char* what;
        std::string root;
        std::set<std::string> exhausting;
        std::string error;
        std::vector<std::string> checked;
    };
    const Case cases[] = {
        { "the root's listing", "S:\\tree\\", {}, "S:\\tree\\", {} },
        { "a file judged in a sub-folder", "S:\\tree\\", { "S:\\tree\\two\\2.com" }, real + "tree/two",
            { "S:\\tree\\one\\1.com", "S:\\tree\\three\\3.com", "S:\\tree\\top.com" } },
        { "a file judged where the walk starts", "S:\\solo\\", { "S:\\solo\\solo.com" }, "S:\\solo\\", {} },
    };
    for (const Case& c : cases) {
        window.fileErrors.clear();
        checked.clear();
        exhausting = c.exhausting;
        const ovtest::ScopedListingFault rootFault([&](const std::string& folder) {
            if (c.exhausting.empty() && folder == c.root)
                throw std::bad_alloc();
        });
        countAndScan(c.root);
        std::sort(checked.begin(), checked.end());
        EXPECT_EQ(window.fileErrors, std::vector<std::string> { c.error + outOfMemory }) << c.what;
        EXPECT_EQ(checked, c.checked) << c.what;
    }
}

TEST_F(BasScanTest, FileTheVerdictCannotReadIsIgnoredNotScanned)
{
    for (const char* name : { "judged.exe", "unreadable.exe", "filtered.doc" })
        root.write(name, "x");
    unreadable.insert("S:\\unreadable.exe");
    window.settings[Switch::ExtensionFilter] = true;

    countAndScan("S:\\");

    // A file the filter passes over still counts as scanned; one that could not be read does not.
    EXPECT_EQ(state.FilesScanned, "2");
    EXPECT_EQ(state.FilesIgnored, "2");
    EXPECT_EQ(state.ScanTally, "3");
    EXPECT_EQ(state.FilesRemaining, "0");
}

// What is no file once a link is followed holds nothing to judge: neither verdict is asked
// about it, it counts as ignored, and no error is told.
TEST_F(BasScanTest, EntriesThatAreNoFilesArePassedOverAsIgnored)
{
    root.write("clean.exe", "x");
    std::filesystem::create_symlink(root.path() / "gone", root.path() / "dangling.exe");
    std::filesystem::create_symlink("/dev/null", root.path() / "masked.service");
    ASSERT_EQ(::mkfifo((root.path() / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(root.path() / "clean.exe", root.path() / "link.exe");

    countAndScan("S:\\");
    std::string folder = "S:\\";
    basScan::ScanFolderRealtime(walk, folder);

    std::sort(checked.begin(), checked.end());
    std::sort(checkedRealtime.begin(), checkedRealtime.end());
    const std::vector<std::string> files { "S:\\clean.exe", "S:\\link.exe" };
    EXPECT_EQ(checked, files);
    EXPECT_EQ(checkedRealtime, files);
    EXPECT_EQ(state.FilesScanned, "2");
    EXPECT_EQ(state.FilesIgnored, "3");
    EXPECT_EQ(state.ScanTally, "5");
    EXPECT_EQ(state.FilesRemaining, "0");
    EXPECT_TRUE(window.fileErrors.empty());
}

// The kernel's process tree mounted inside the walked folder is passed over, as is a root
// that is such a mount; an ordinary tmpfs beside it, which reports the same type as the
// device tree, is walked.
TEST_F(BasScanTest, PseudoFileSystemsArePassedOverAndTmpfsIsWalked)
{
    root.write("clean.exe", "x");
    const auto proc = root.makeFolder("proc");
    if (::geteuid() != 0 || ::mount("proc", proc.c_str(), "proc", 0, nullptr) != 0)
        GTEST_SKIP() << "mounting proc needs root (CI runs as root)";
    const std::unique_ptr<const char, void (*)(const char*)> unmount(
        proc.c_str(), [](const char* folder) { ::umount2(folder, MNT_DETACH); });
    const ovtest::TmpfsMount memory(root.path() / "memory", 1 << 20);
    ASSERT_TRUE(memory.mounted());
    root.write("memory/kept.exe", "x");

    countAndScan("S:\\");
    std::string procFolder = "S:\\proc";
    basScan::ScanFolderRealtime(walk, procFolder);
    basScan::ScanFolder(walk, "S:\\proc", OvTrue);

    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, (std::vector<std::string> { "S:\\clean.exe", "S:\\memory\\kept.exe" }));
    EXPECT_TRUE(checkedRealtime.empty());
    EXPECT_EQ(state.FilesRemaining, "0");
    EXPECT_TRUE(window.fileErrors.empty());
}

// A walk may stay below a sub-folder for hours. The files listed after it are judged as
// they are when the walk comes back, not as they were when it went down: here every file is
// replaced (a new file renamed over it, as a finished download is) each time the walk is
// inside a sub-folder, and each file must be judged with the bytes of the last replacement
// made before the walk reached it. The sub-folders stand at several places in the listing:
// a read-ahead runs ahead of the walk between them, and must stop at each.
TEST_F(BasScanTest, FilesAfterASubFolderAreJudgedAsTheyAreWhenTheWalkComesBackToThem)
{
    const ovtest::ScopedReadAheadPin readingAhead(true);
    constexpr int Files = 12;
    struct Case {
        const char* where;
        std::set<std::size_t> folderPositions; // in the listing of P
    };
    const Case cases[] = {
        { "listed first", { 0 } },
        { "in the middle", { 5 } },
        { "several", { 2, 6, 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto folder = root.path() / "P";
        std::filesystem::remove_all(folder);
        const std::size_t entries = Files + c.folderPositions.size();
        std::vector<std::string> names;
        for (std::size_t i = 0; i < entries; ++i)
            names.push_back("e" + std::to_string(i));
        // The listing's order is the file system's: the names are made once to learn where
        // each stands, then made again in the same order, those at the positions asked for
        // as folders. The order depends on the names and the order they were made in alone.
        for (const auto& name : names)
            root.write("P/" + name, "clean");
        std::map<std::string, std::size_t> positions;
        for (const auto& entry : platform::ListFolder(folder.string()).entries)
            positions.emplace(entry.name, positions.size());
        std::filesystem::remove_all(folder);
        for (const auto& name : names) {
            // Each sub-folder holds one file, which leaves the read-ahead of P running
            // while the walk is in it.
            const bool isFolder = c.folderPositions.contains(positions.at(name));
            root.write("P/" + name + (isFolder ? "/inner" : ""), "clean");
        }
        // What each file of P must be judged as: the bytes of the visits to sub-folders
        // listed before it.
        std::map<std::string, std::string> expected;
        int foldersBefore = 0;
        const auto listing = platform::ListFolder(folder.string());
        for (std::size_t at = 0; at < listing.entries.size(); ++at) {
            const auto& entry = listing.entries[at];
            ASSERT_EQ(entry.isFolder, c.folderPositions.contains(at)) << entry.name << " moved in the listing";
            if (entry.isFolder)
                ++foldersBefore;
            else
                expected["S:\\P\\" + entry.name] = foldersBefore ? "visit" + std::to_string(foldersBefore) : "clean";
        }

        std::map<std::string, std::string> judged;
        int visits = 0;
        ScanWalk reading { state, window,
            [&](const std::string& path, const platform::WalkedFile& file) {
                if (path.ends_with("\\inner")) {
                    ++visits;
                    // Time enough for a read-ahead to open the files after the sub-folder,
                    // were it to.
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    for (const auto& name : names) {
                        if (!std::filesystem::is_regular_file(folder / name))
                            continue;
                        const auto download = root.write("download", "visit" + std::to_string(visits));
                        std::filesystem::rename(download, folder / name);
                    }
                    return true;
                }
                const auto handle = platform::OpenWalkedFileHandle(file, platform::ShareRead | platform::ShareWrite);
                if (!handle)
                    return false;
                std::array<std::uint8_t, 16> head {};
                const auto got = platform::ReadFileHandle(handle, 0, head).value_or(0);
                judged[path] = std::string(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(got));
                platform::CloseFileHandle(handle);
                return true;
            },
            nullptr };
        basScan::ResetScanStats(reading);
        basScan::ScanFolder(reading, "S:\\P", OvTrue);

        EXPECT_EQ(visits, static_cast<int>(c.folderPositions.size()));
        EXPECT_EQ(judged, expected);
    }
}

// At a low limit on descriptors the walk holds folders open down to half of it; the files
// read ahead come out of what is left, so that the walk's own opens never fail for them. A
// tree deep enough to hold folders at every limit, with more files per folder than are read
// ahead, is walked whole at each limit.
TEST_F(BasScanTest, TheReadAheadKeepsWithinTheDescriptorsTheWalkLeavesIt)
{
    const ovtest::ScopedReadAheadPin readingAhead(true);
    constexpr int Levels = 16;
    constexpr int FilesPerLevel = 24;
    std::set<std::string> files;
    std::string relative;
    std::string winFolder = "S:";
    for (int depth = 0; depth < Levels; ++depth) {
        const std::string level = "level" + std::to_string(depth);
        relative += level + "/";
        winFolder += "\\" + level;
        for (int file = 0; file < FilesPerLevel; ++file) {
            root.write(relative + "f" + std::to_string(file), "clean");
            files.insert(winFolder + "\\f" + std::to_string(file));
        }
    }

    for (int limit = 15; limit <= 26; ++limit) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        window.fileErrors.clear();
        std::set<std::string> judged;
        std::vector<std::string> failures;
        ScanWalk reading { state, window,
            [&](const std::string& path, const platform::WalkedFile& file) {
                const auto handle = platform::OpenWalkedFileHandle(file, platform::ShareRead | platform::ShareWrite);
                if (!handle) {
                    failures.push_back(path + ": " + platform::LastOpenError().message());
                    return false;
                }
                judged.insert(path);
                platform::CloseFileHandle(handle);
                return true;
            },
            nullptr };
        {
            const DescriptorLimitScope lowered(static_cast<rlim_t>(limit));
            basScan::ResetScanStats(reading);
            basScan::ScanFolder(reading, "S:\\", OvTrue);
        }

        EXPECT_EQ(judged, files);
        EXPECT_TRUE(failures.empty()) << failures.front();
        EXPECT_TRUE(window.fileErrors.empty()) << window.fileErrors.front();
    }
}

TEST_F(BasScanTest, FileRemovedBetweenThePassesKeepsCountsConsistent)
{
    root.write("stays.exe", "x");
    const auto goes = root.write("goes.exe", "x");
    basScan::ResetScanStats(walk);
    basScan::CountFiles(walk, "S:\\", OvTrue);
    std::filesystem::remove(goes);
    state.FilesRemaining = state.ScanTally;
    state.ScanTally = "0";
    basScan::ScanFolder(walk, "S:\\", OvTrue);

    EXPECT_EQ(checked, std::vector<std::string> { "S:\\stays.exe" });
    EXPECT_EQ(state.FilesScanned, "1");
    EXPECT_EQ(state.FilesRemaining, "1");
}

TEST_F(BasScanTest, AFileAsTheRootIsCountedAndJudgedWhateverTheFilter)
{
    // ".doc" is not in the filter's list: inside a folder it would only be counted as ignored.
    root.write("sub/letter.doc", "x");
    root.write("sub/other.exe", "x");
    window.settings[Switch::ExtensionFilter] = true;

    countAndScan("S:\\sub\\letter.doc");

    EXPECT_EQ(checked, std::vector<std::string> { "S:\\sub\\letter.doc" });
    EXPECT_EQ(state.FilesScanned, "1");
    EXPECT_EQ(state.FilesIgnored, "0");
    EXPECT_EQ(state.FilesRemaining, "0");
    EXPECT_EQ(state.WalkActive, OvTrue);
}

TEST_F(BasScanTest, RealtimePassChecksOnlyTheFolderItselfAndTouchesNoCounter)
{
    root.write("top.doc", "x");
    root.write("sub/below.exe", "x");
    window.settings[Switch::ExtensionFilter] = true;
    std::string folder = "S:";

    basScan::ScanFolderRealtime(walk, folder);

    EXPECT_EQ(folder, "S:\\");
    EXPECT_EQ(checkedRealtime, std::vector<std::string> { "S:\\top.doc" });
    EXPECT_TRUE(checked.empty());
    EXPECT_EQ(state.FilesScanned, "0");
    EXPECT_TRUE(window.labels.empty());
}

TEST_F(BasScanTest, ResetWritesTheStartingLabels)
{
    state.ScanStopped = OvTrue;
    state.CountingFiles = OvFalse;
    state.ElapsedMinutes = 4;
    basScan::ResetScanStats(walk);

    EXPECT_EQ(state.ScanStopped, OvFalse);
    EXPECT_EQ(state.CountingFiles, OvTrue);
    EXPECT_EQ(state.ElapsedMinutes, 0);
    EXPECT_EQ(window.labels[ScanLabel::File], "");
    EXPECT_EQ(window.labels[ScanLabel::Detected], ": 0 File[s]");
    EXPECT_EQ(window.labels[ScanLabel::Speed], ": 0 File[s]/s");
    EXPECT_EQ(window.labels[ScanLabel::Time], ": 00:00:00");
    EXPECT_EQ(window.colours[ScanLabel::Detected], ColourBlack);
}

// A scan that could not read everything gives no verdict of Okay: what it could not read
// ends the report, under a BAD verdict or in place of an Okay one.
TEST_F(BasScanTest, ReportTextForACleanADirtyAndAnUnfinishedScan)
{
    const std::string unread = "Not Scanned, as they could not be read : 0 File[s] and 1 Folder[s]\r\n/s/x : why";
    struct Case {
        int rows;
        std::string unread;
        std::string ending;
        std::int32_t style;
    };
    const Case cases[] = {
        { 0, "", "\r\n\r\nYour Computer is Okay", platform::vbInformation },
        { 2, "", "\r\n\r\nYour Computer is BAD", platform::vbCritical },
        { 0, unread, "\r\n\r\n" + unread, platform::vbExclamation },
        { 2, unread, "\r\n\r\nYour Computer is BAD\r\n\r\n" + unread, platform::vbCritical },
    };
    for (const Case& c : cases) {
        window.rows.clear();
        window.messages.clear();
        window.unread = c.unread;
        for (int i = 0; i < c.rows; ++i)
            window.addDetectionRow(ResultList::ScanResults, "n", "p", platform::JudgedFile { "P", {} }, "1", "s", 0, 18);
        window.labels[ScanLabel::Scanned] = ": 12 File[s]";
        window.labels[ScanLabel::Ignored] = ": 3 File[s]";
        window.labels[ScanLabel::Detected] = ": " + std::to_string(c.rows) + " File[s]";
        window.labels[ScanLabel::Time] = ": 00:00:07";
        state.PendingScanPath = "S:\\";

        basScan::ShowScanReport(walk);

        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].title, "Orvalis Antivirus Information");
        EXPECT_EQ(window.messages[0].style, c.style) << c.ending;
        EXPECT_EQ(window.messages[0].text,
            "Orvalis Report !\r\n\r\n"
            "File Scanned     : 12 File[s]\r\n"
            "File Ignored      : 3 File[s]\r\n"
            "File Detected    : "
                + std::to_string(c.rows)
                + " File[s]\r\n"
                  "Time                  : 00:00:07"
                + c.ending);
        EXPECT_TRUE(state.PendingScanPath.empty());
    }
}

TEST_F(BasScanTest, ListFolderFilesHoldsTheFilesOfTheFolderItselfUpToAThousand)
{
    root.write("dir/a.exe", "x");
    root.write("dir/b.txt", "");
    root.write("dir/sub/deeper.exe", "x");
    std::vector<std::string> list { "stale" };
    ASSERT_EQ(basScan::ListFolderFiles("S:\\dir", list), 2);
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ((std::set<std::string>(list.begin(), list.begin() + 2)),
        (std::set<std::string> { "S:\\dir\\a.exe", "S:\\dir\\b.txt" }));
    EXPECT_TRUE(std::all_of(list.begin() + 2, list.end(), [](const std::string& entry) { return entry.empty(); }));

    for (int i = 0; i < 1001; ++i)
        root.write("many/f" + std::to_string(i), "");
    EXPECT_EQ(basScan::ListFolderFiles("S:\\many\\", list), 1000);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const std::string& entry) { return entry.empty(); }), 0);

    EXPECT_EQ(basScan::ListFolderFiles("S:\\missing", list), 0);
    EXPECT_EQ(list.size(), 1000u);
}

TEST(BasScanHelpers, PathHelpers)
{
    EXPECT_EQ(basScan::EnsureBackslash(""), "\\");
    EXPECT_EQ(basScan::EnsureBackslash("C:"), "C:\\");
    EXPECT_EQ(basScan::EnsureBackslash("C:\\"), "C:\\");
    EXPECT_EQ(basScan::TrimAtNull(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(basScan::TrimAtNull("abc"), "abc");
    EXPECT_EQ(basScan::ShortenPath("C:\\short.exe", 50), "C:\\short.exe");
    const std::string longPath = "C:\\" + std::string(60, 'd') + "\\file.exe";
    EXPECT_EQ(basScan::ShortenPath(longPath, 40), longPath.substr(0, 10) + "...\\file.exe");
}

// Counters step by one on their digits; every step must give the text the number would.
TEST(BasScanHelpers, CountersStepAcrossCarriesAndBorrowsAsNumbersDo)
{
    const struct {
        const char* counter;
        std::int64_t delta;
        const char* after;
    } cases[] = {
        { "0", 1, "1" },
        { "9", 1, "10" },
        { "1999", 1, "2000" },
        { "99999", 1, "100000" },
        { "10", -1, "9" },
        { "1000", -1, "999" },
        { "1", -1, "0" },
        { "0", -1, "-1" },
        { "-1", 1, "0" },
        { "-10", -1, "-11" },
        { "007", 1, "8" },
        { "", 1, "1" },
        { "12x", 1, "13" },
        { "41", 5, "46" },
    };
    for (const auto& c : cases) {
        std::string counter = c.counter;
        basScan::AdvanceCounter(counter, c.delta);
        EXPECT_EQ(counter, c.after) << '"' << c.counter << "\" " << c.delta;
    }
}

} // namespace
