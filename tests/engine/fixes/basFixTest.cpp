// Fix actions on detection lists: modes, actions, statuses, the detected count, the
// processes that are ended, and faults of single rows.
#include "engine/fixes/basFix.h"
#include "tests/engine/fixes/FixTest.h"
#include "platform/Attributes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/RecordingScanWindow.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/TmpfsMount.h"

#include <csignal>
#include <functional>
#include <optional>
#include <random>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {


// Each row's file is written under found/ with the text detected plus its name. The detected label
// starts at 3, one per row the tests add.
class Fixes : public ovtest::FixTest {
protected:
    void SetUp() override
    {
        window.labels[ScanLabel::Detected] = ": 3 File[s]";
    }
    void addRow(const std::string& name, bool exists, bool checked)
    {
        // The file is judged while it exists and only then removed when asked, so the row holds a
        // verdict for a file that is gone.
        const auto path = drive.folder().write("found/" + name, "detected " + name);
        lists.rows.push_back({ ovtest::JudgedAt(path), checked });
        if (!exists)
            std::filesystem::remove(path);
    }
    bool onDisk(const std::string& name) const
    {
        return std::filesystem::exists(drive.folder().path() / "found" / name);
    }
};

TEST_F(Fixes, ModesAndActions)
{
    using Statuses = std::vector<std::string>;
    // The table gives one case per mode and action, applied to the same three rows. Mode 1 acts on
    // checked rows only. Mode 0 acts on every row and checks and selects each row whose file is
    // there; the missing c stays checked but unselected. Mode 7 touches nothing, so even c keeps
    // its default status. Each fixed row lowers the label by one: delete all fixes a and b, so 3
    // becomes 1, and c only gets Invalid File !.
    const struct {
        const char* what;
        std::int32_t mode, action;
        Statuses statuses; // of rows a (exists, checked), b (exists), c (missing, checked)
        std::vector<bool> checked, selected;
        std::vector<bool> present; // a and b on disk afterwards
        std::size_t quarantined;
        const char* label;
    } cases[] = {
        { "delete checked", 1, 0, { "Success !", "Valid\\ Not Deleted", "Invalid File !" }, { true, false, true },
            { false, false, false }, { false, true }, 0, ": 2 File[s]" },
        { "delete all", 0, 0, { "Success !", "Success !", "Invalid File !" }, { true, true, true },
            { true, true, false }, { false, false }, 0, ": 1 File[s]" },
        { "quarantine checked", 1, 1, { "Moved To Qurantine", "Valid\\ Not Deleted", "Invalid File !" },
            { true, false, true }, { false, false, false }, { false, true }, 1, ": 2 File[s]" },
        { "quarantine all", 0, 1, { "Moved To Qurantine", "Moved To Qurantine", "Invalid File !" },
            { true, true, true }, { true, true, false }, { false, false }, 2, ": 1 File[s]" },
        { "no action, all rows", 0, 2, { "Valid\\ Not Deleted", "Valid\\ Not Deleted", "Invalid File !" },
            { true, true, true }, { true, true, false }, { true, true }, 0, ": 3 File[s]" },
        { "unknown mode", 7, 0, { "Valid\\ Not Deleted", "Valid\\ Not Deleted", "Valid\\ Not Deleted" },
            { true, false, true }, { false, false, false }, { true, true }, 0, ": 3 File[s]" },
    };
    // Rows, the quarantine folder and the label are rebuilt for each case, so one case's moves and
    // counts never carry into the next.
    for (const auto& c : cases) {
        lists.rows.clear();
        std::filesystem::remove_all(drive.folder().path() / "Q");
        drive.folder().makeFolder("Q");
        window.labels[ScanLabel::Detected] = ": 3 File[s]";
        addRow("a.exe", true, true);
        addRow("b.exe", true, false);
        addRow("c.exe", false, true);
        basFix::FixItems(target, c.mode, ResultList::ScanResults, c.action);
        ASSERT_EQ(lists.rows.size(), 3u) << c.what;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lists.rows[i].status, c.statuses[i]) << c.what << " row " << i;
            EXPECT_EQ(lists.rows[i].checked, c.checked[i]) << c.what << " row " << i;
            EXPECT_EQ(lists.rows[i].selected, c.selected[i]) << c.what << " row " << i;
        }
        EXPECT_EQ(onDisk("a.exe"), c.present[0]) << c.what;
        EXPECT_EQ(onDisk("b.exe"), c.present[1]) << c.what;
        EXPECT_EQ(quarantined(), c.quarantined) << c.what;
        EXPECT_EQ(window.labels[ScanLabel::Detected], c.label) << c.what;
    }
}

TEST_F(Fixes, RemovingCheckedRowsKeepsTheOthersInOrder)
{
    // These rows have no file, which removing rows does not need.
    for (const bool checked : { true, true, false, true, false, true })
        lists.rows.push_back({ std::nullopt, checked });
    for (std::size_t i = 0; i < lists.rows.size(); ++i)
        lists.rows[i].status = "row" + std::to_string(i + 1);
    // Mode 3 removes only checked rows. Of six rows checked at 1, 2, 4 and 6, rows 3 and 5 stay,
    // in their order.
    basFix::FixItems(target, 3, ResultList::Protection, 2);
    ASSERT_EQ(lists.rows.size(), 2u);
    EXPECT_EQ(lists.rows[0].status, "row3");
    EXPECT_EQ(lists.rows[1].status, "row5");
    // Mode 2 clears the list, unchecked rows included.
    basFix::FixItems(target, 2, ResultList::Protection, 2);
    EXPECT_TRUE(lists.rows.empty());
}

TEST_F(Fixes, StatusCodesAndTheDetectedCount)
{
    // One row with no file is enough, since SetItemResult finds the row by its key.
    lists.rows.push_back({});
    const struct {
        std::int32_t code;
        const char* labelBefore;
        const char* status;
        std::int32_t icon;
        const char* labelAfter;
        // Only codes 1 and 3 lower the count, and never below zero. A label not of the count form,
        // such as Detected, is left as it is. Code 3 taking the count from 1 to 0 records a colour
        // for the label. Code 6 is unknown and leaves status and icon untouched.
        bool turnsBlack;
    } cases[] = {
        { 0, ": 2 File[s]", "Invalid File !", 3, ": 2 File[s]", false },
        { 1, ": 2 File[s]", "Success !", 1, ": 1 File[s]", false },
        { 2, ": 2 File[s]", "Can't Fix it !", 2, ": 2 File[s]", false },
        { 3, ": 1 File[s]", "Moved To Qurantine", 1, ": 0 File[s]", true },
        { 4, ": 1 File[s]", "Moved To Qurantine, but Can't Delete Original File", 2, ": 1 File[s]", false },
        { 1, ": 0 File[s]", "Success !", 1, ": 0 File[s]", false },
        { 1, "Detected", "Success !", 1, "Detected", false },
        { 5, ": 2 File[s]", "File Changed, Not Fixed !", 2, ": 2 File[s]", false },
        { 6, ": 2 File[s]", "unchanged", 9, ": 2 File[s]", false },
    };
    for (const auto& c : cases) {
        // The sentinel status and icon 9 are set before each case, so a code that changes nothing
        // shows as unchanged rather than as the previous case's result.
        lists.rows[0].status = "unchanged";
        lists.rows[0].icon = 9;
        window.labels[ScanLabel::Detected] = c.labelBefore;
        // Colours are cleared so that only this case's colour change is counted.
        window.colours.clear();
        basFix::SetItemResult(target, c.code, ResultList::Protection, lists.rows[0].key);
        EXPECT_EQ(lists.rows[0].status, c.status) << c.code;
        EXPECT_EQ(lists.rows[0].icon, c.icon) << c.code;
        EXPECT_EQ(window.labels[ScanLabel::Detected], c.labelAfter) << c.code << " " << c.labelBefore;
        EXPECT_EQ(window.colours.count(ScanLabel::Detected) == 1, c.turnsBlack) << c.code << " " << c.labelBefore;
    }
}

TEST_F(Fixes, ARowThatCannotBeQuarantinedGetsItsFailureAndThePassGoesOn)
{
    addRow("huge.exe", true, true);
    // The file is grown to 140,000,001 bytes and judged again at that size. The verdict therefore
    // still matches, and only the quarantine step refuses it.
    std::filesystem::resize_file(drive.folder().path() / "found/huge.exe", 140'000'001);
    lists.rows[0].file = ovtest::JudgedAt(drive.folder().path() / "found/huge.exe");
    addRow("b.exe", true, true);
    basFix::FixItems(target, 1, ResultList::ScanResults, 1);
    EXPECT_EQ(lists.rows[0].status, "Can't Fix it !");
    EXPECT_EQ(lists.rows[1].status, "Moved To Qurantine");
    EXPECT_TRUE(onDisk("huge.exe"));
    // Only b was fixed, so the count drops from 3 to 2.
    EXPECT_EQ(window.labels[ScanLabel::Detected], ": 2 File[s]");
}

TEST_F(Fixes, ARowWhoseFileIsGoneLeavesAFileOfAnotherLetterCaseAlone)
{
    // The row is judged as X.EXE, which is then removed, and a different file x.exe is written
    // beside it. Neither delete nor quarantine may fall back to the name in another letter case:
    // the row is Invalid File ! and x.exe stays.
    lists.rows.push_back({ ovtest::JudgedAt(drive.folder().write("found/X.EXE", "detected")), true });
    std::filesystem::remove(drive.folder().path() / "found/X.EXE");
    drive.folder().write("found/x.exe", "a clean file");
    for (const std::int32_t action : { 0, 1 }) {
        basFix::FixItems(target, 1, ResultList::ScanResults, action);
        EXPECT_EQ(lists.rows[0].status, "Invalid File !") << action;
        EXPECT_TRUE(onDisk("x.exe")) << action;
    }
    EXPECT_EQ(quarantined(), 0u);
}

TEST_F(Fixes, AReadOnlyFileIsDeletedByTheForcedDelete)
{
    addRow("a.exe", true, true);
    ASSERT_TRUE(platform::SetAttributes("C:\\found\\a.exe", platform::AttributeReadOnly));
    // The file is judged again after the attribute is set, so the verdict sees the file as it now
    // stands.
    lists.rows[0].file = ovtest::JudgedAt(drive.folder().path() / "found/a.exe");
    basFix::FixItems(target, 1, ResultList::ScanResults, 0);
    EXPECT_EQ(lists.rows[0].status, "Success !");
    EXPECT_FALSE(onDisk("a.exe"));
}

TEST_F(Fixes, AReadOnlyMountGivesTheFailureStatusAndDeletesNothing)
{
    // A 1 MiB tmpfs is mounted over found/, and the test is skipped when the machine cannot mount
    // one.
    ovtest::TmpfsMount mount(drive.folder().path() / "found", 1024 * 1024);
    if (!mount.mounted())
        GTEST_SKIP() << ovtest::TmpfsMount::skipReason();
    addRow("a.exe", true, true);
    addRow("b.exe", true, false);
    // The files are written before the remount, since writing them needs a writable mount.
    ASSERT_TRUE(mount.remountReadOnly());
    const auto deleted = basFix::FixItems(target, 1, ResultList::ScanResults, 0);
    // The checks are swapped so the second pass quarantines only b. Its copy reaches Q on the
    // writable drive, but the original cannot be unlinked.
    lists.rows[0].checked = false;
    lists.rows[1].checked = true;
    const auto quarantined = basFix::FixItems(target, 1, ResultList::ScanResults, 1);
    // Both failures carry the system's read-only file system message. Because neither row counts
    // as fixed, the label stays at 3.
    const std::string why = "it could not be deleted: Read-only file system";
    EXPECT_EQ(lists.rows[0].status, "Can't Fix it !");
    EXPECT_EQ(lists.rows[0].icon, 2);
    EXPECT_EQ(lists.rows[0].reason, why);
    EXPECT_EQ(lists.rows[1].status, "Moved To Qurantine, but Can't Delete Original File");
    EXPECT_EQ(lists.rows[1].icon, 2);
    EXPECT_EQ(lists.rows[1].reason, why);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].path, lists.rows[0].file->path);
    EXPECT_EQ(deleted[0].reason, why);
    ASSERT_EQ(quarantined.size(), 1u);
    EXPECT_EQ(quarantined[0].path, lists.rows[1].file->path);
    EXPECT_EQ(quarantined[0].reason, why);
    EXPECT_TRUE(onDisk("a.exe"));
    EXPECT_TRUE(onDisk("b.exe"));
    EXPECT_EQ(window.labels[ScanLabel::Detected], ": 3 File[s]");
}

// A row that was not fixed says why beside its status, a fixed row says nothing, and the
// pass hands back each file that was not fixed, in list order, with the same reason.
TEST_F(Fixes, EachRowThatIsNotFixedSaysWhy)
{
    addRow("fixed.exe", true, true);
    addRow("gone.exe", false, true);
    addRow("changed.exe", true, true);
    // Rewriting the file after it was judged changes its stamp, so the fix sees another file.
    drive.folder().write("found/changed.exe", "written to after the scan");
    lists.rows.push_back({ std::nullopt, true });
    for (auto& row : lists.rows)
        row.reason = "from an earlier pass";
    const auto failures = basFix::FixItems(target, 1, ResultList::ScanResults, 0);

    const struct {
        const char* status;
        const char* reason;
    } expected[] = {
        { "Success !", "" },
        { "Invalid File !", "it is no longer there" },
        { "File Changed, Not Fixed !", "it changed since it was scanned" },
        { "Invalid File !", "no scan judged this row" },
    };
    ASSERT_EQ(lists.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < lists.rows.size(); ++i) {
        EXPECT_EQ(lists.rows[i].status, expected[i].status) << i;
        EXPECT_EQ(lists.rows[i].reason, expected[i].reason) << i;
    }
    // A row no scan judged has no file to name.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].path, lists.rows[1].file->path);
    EXPECT_EQ(failures[0].reason, "it is no longer there");
    EXPECT_EQ(failures[1].path, lists.rows[2].file->path);
    EXPECT_EQ(failures[1].reason, "it changed since it was scanned");
    EXPECT_TRUE(onDisk("changed.exe"));
}

// A file of several names keeps its bytes under the others once the judged name is gone:
// the row keeps its status of success and says how many names hold the file still, and
// the pass reports it.
TEST_F(Fixes, AFileOfSeveralNamesSaysHowManyOtherNamesStillHoldIt)
{
    const struct {
        const char* what;
        std::int32_t action;
        int otherNames;
        const char* status;
        const char* reason;
    } cases[] = {
        { "delete", 0, 2, "Success !", "2 other names still hold the file" },
        { "quarantine", 1, 1, "Moved To Qurantine", "1 other name still holds the file" },
    };
    for (const auto& c : cases) {
        lists.rows.clear();
        window.labels[ScanLabel::Detected] = ": 1 File[s]";
        const auto path = drive.folder().write("found/x.exe", "detected");
        std::vector<std::filesystem::path> others;
        // Stale links left by the previous case are removed first, because create_hard_link fails
        // on an existing name. That case also deleted x.exe, so the write above made a fresh file.
        for (int i = 0; i < c.otherNames; ++i) {
            others.push_back(drive.folder().path() / ("elsewhere" + std::to_string(i) + ".exe"));
            std::filesystem::remove(others.back());
            std::filesystem::create_hard_link(path, others.back());
        }
        lists.rows.push_back({ ovtest::JudgedAt(path), true });

        const auto reported = basFix::FixItems(target, 1, ResultList::ScanResults, c.action);

        EXPECT_EQ(lists.rows[0].status, c.status) << c.what;
        EXPECT_EQ(lists.rows[0].reason, c.reason) << c.what;
        EXPECT_EQ(window.labels[ScanLabel::Detected], ": 0 File[s]") << c.what;
        ASSERT_EQ(reported.size(), 1u) << c.what;
        EXPECT_EQ(reported[0].reason, c.reason) << c.what;
        EXPECT_TRUE(reported[0].fixed) << c.what;
        EXPECT_FALSE(onDisk("x.exe")) << c.what;
        // The file still holds 8 bytes, the length of the text detected, under each other name.
        for (const auto& other : others)
            EXPECT_EQ(std::filesystem::file_size(other), 8u) << c.what;
    }
}

// Dropping rows and ignoring them fixes nothing, so nothing is reported as not fixed.
TEST_F(Fixes, ACommandWithoutAnActionReportsNoFailures)
{
    addRow("gone.exe", false, true);
    // Mode 0 with action 2 fixes nothing, so the missing file is no failure. The row still gets
    // its reason.
    EXPECT_TRUE(basFix::FixItems(target, 0, ResultList::ScanResults, 2).empty());
    EXPECT_EQ(lists.rows[0].reason, "it is no longer there");
}

// Quarantine failures name their cause: the folder the quarantine files go to is missing,
// or its disk is full. Either way the detected file stays where it was.
TEST_F(Fixes, AQuarantineThatCannotBeWrittenSaysWhy)
{
    const auto quarantine = drive.folder().path() / "Q";
    std::optional<ovtest::TmpfsMount> small;
    bool skipped = false;
    // The missing-folder case removes Q itself. The full-disk case mounts a 16 KiB tmpfs over Q
    // instead and returns false when the mount fails.
    const struct {
        const char* what;
        std::function<bool()> arrange; // false when the machine cannot set it up
        std::string cause;
    } cases[] = {
        { "missing quarantine folder", [&] { return std::filesystem::remove(quarantine); },
            "the quarantine folder " + quarantine.string() + " is missing" },
        { "full disk",
            [&] {
                small.emplace(quarantine, 16 * 1024);
                return small->mounted();
            },
            "No space left on device" },
    };
    // 256 KiB of seeded random bytes, which packing cannot shrink to anywhere near 16 KiB, so the
    // quarantine copy cannot fit the small mount.
    std::mt19937 noise(7);
    std::string incompressible(256 * 1024, '\0');
    for (char& byte : incompressible)
        byte = static_cast<char>(noise());
    for (const auto& c : cases) {
        lists.rows.clear();
        const auto path = drive.folder().write("found/big.exe", incompressible);
        lists.rows.push_back({ ovtest::JudgedAt(path), true });
        // A case the machine cannot arrange is noted, and the skip is reported at the end, so the
        // other case's checks still count.
        if (!c.arrange()) {
            skipped = true;
            continue;
        }
        const auto failures = basFix::FixItems(target, 1, ResultList::ScanResults, 1);
        EXPECT_EQ(lists.rows[0].status, "Can't Fix it !") << c.what;
        // The reason only has to contain the cause, so text around it is allowed.
        EXPECT_NE(lists.rows[0].reason.find(c.cause), std::string::npos) << c.what << ": " << lists.rows[0].reason;
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].reason, lists.rows[0].reason) << c.what;
        EXPECT_TRUE(onDisk("big.exe")) << c.what;
    }
    if (skipped)
        GTEST_SKIP() << "full disk: " << ovtest::TmpfsMount::skipReason();
}

// Events run while the processes are looked at, before the first file, and between files.
// One of them may clear the list and fill it with the rows of another scan: the pass goes
// on over the rows it took, and the new rows and their files are left alone.
TEST_F(Fixes, APassFixesTheRowsItTookWhateverEventsDoToTheList)
{
    // A sleeping child runs under this test's process scope beside the test itself while the pass
    // looks at the processes.
    const ovtest::ScopedProcessScope scope(static_cast<std::int32_t>(::getpid()));
    auto sleeper = ovtest::ChildProcess::Run("/bin/sleep", { "30" });
    const struct {
        const char* what;
        bool afterFirstFile; // else at the first event, before any file
        std::int32_t action;
        std::size_t quarantined;
        // In the between-files cases, a's row is still in the list when a is fixed, so the count
        // goes from 3 to 2. Rows fixed after the rescan are gone from the list and lower nothing.
        // Quarantine still moves all three taken files.
        const char* label; // only a row still there lowers the count
    } cases[] = {
        { "delete, while the processes are looked at", false, 0, 0, ": 3 File[s]" },
        { "delete, between files", true, 0, 0, ": 2 File[s]" },
        { "quarantine, while the processes are looked at", false, 1, 3, ": 3 File[s]" },
        { "quarantine, between files", true, 1, 3, ": 2 File[s]" },
    };
    const std::vector<std::string> taken = { "a.exe", "b.exe", "c.exe" };
    const std::vector<std::string> later = { "b1.exe", "b2.exe" };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lists.rows.clear();
        window.labels[ScanLabel::Detected] = ": 3 File[s]";
        std::filesystem::remove_all(drive.folder().path() / "Q");
        drive.folder().makeFolder("Q");
        for (const auto& name : taken)
            addRow(name, true, true);
        bool rescanned = false;
        // The pump swaps the list only once. In the between-files cases it waits until a.exe is
        // gone, that is, until the first file is fixed. The new rows get new keys, so no status or
        // selection the pass makes for the rows it took can reach them.
        const ovtest::ScopedEventPump pump([&] {
            if (rescanned || (c.afterFirstFile && onDisk("a.exe")))
                return;
            rescanned = true;
            lists.rows.clear();
            for (const auto& name : later)
                addRow(name, true, true);
        });
        const auto failures = basFix::FixItems(target, 0, ResultList::ScanResults, c.action);
        EXPECT_TRUE(rescanned);
        EXPECT_TRUE(failures.empty());
        for (const auto& name : taken)
            EXPECT_FALSE(onDisk(name)) << name;
        ASSERT_EQ(lists.rows.size(), later.size());
        for (std::size_t i = 0; i < later.size(); ++i) {
            EXPECT_TRUE(onDisk(later[i])) << later[i];
            EXPECT_EQ(lists.rows[i].status, "Valid\\ Not Deleted") << later[i];
            // The new rows stay unselected, which shows the pass never checked or selected them.
            EXPECT_FALSE(lists.rows[i].selected) << later[i];
        }
        EXPECT_EQ(quarantined(), c.quarantined);
        EXPECT_EQ(window.labels[ScanLabel::Detected], c.label);
    }
}

TEST_F(Fixes, DeletingEndsTheProcessesThatRunTheFileAndNoOthers)
{
    const auto detected = drive.folder().path() / "found" / "x.exe";
    const auto namesake = drive.folder().path() / "other" / "x.exe";
    // Both are copies of the sleep program with the same file name in different folders, made
    // executable by their owner.
    for (const auto& path : { detected, namesake }) {
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file("/bin/sleep", path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    auto runsIt = ovtest::ChildProcess::Run(detected, { "30" });
    // Each of three children holds the file differently: one runs it, one maps it executable, and
    // one runs the namesake.
    auto mapsIt = ovtest::ChildProcess::MapExecutable(detected);
    auto sameName = ovtest::ChildProcess::Run(namesake, { "30" });
    const int fd = ::open(detected.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The test process maps the detected file executable too. The pass must not end the test,
    // which is still running to check the results below.
    void* ownMapping = ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE, fd, 0);
    ASSERT_NE(ownMapping, MAP_FAILED);

    lists.rows.push_back({ ovtest::JudgedAt(detected), true });
    basFix::FixItems(target, 1, ResultList::ScanResults, 0);

    EXPECT_EQ(lists.rows[0].status, "Success !");
    EXPECT_FALSE(std::filesystem::exists(detected));
    // Both children that hold the detected file get SIGTERM. The namesake keeps running, so
    // processes are matched by file, not by name.
    EXPECT_EQ(runsIt.waitForSignal(), SIGTERM);
    EXPECT_EQ(mapsIt.waitForSignal(), SIGTERM);
    EXPECT_TRUE(sameName.running());
    ::munmap(ownMapping, 4096);
    ::close(fd);
}

} // namespace
