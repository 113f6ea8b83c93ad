// The tools page: the process list on the test's own children, its pop-up commands, and
// the drive-lock panel on a sandbox drive table.
#include "engine/files/basFileDriveLock.h"
#include "platform/Drives.h"
#include "shell/DesktopPageServices.h"
#include "shell/ListView.h"
#include "shell/basMain.h"
#include "shell/basProc.h"
#include "shell/frMain.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/Sleepers.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ovtest::ChildProcess;

// These are the column indices of the process list, in the order its rows are filled.
enum Column { Name, Id, Path, Size, Status };

// Under a real display, ORVALIS_SCREENSHOTS names a folder that gets a picture of the panel
// (the page lies outside the window's page area, so the panel is taken by itself).
void screenshot(QWidget& window, const char* name)
{
    // Without the variable nothing is written; with it, the picture goes to <folder>/<name>.png.
    if (const char* folder = std::getenv("ORVALIS_SCREENSHOTS"))
        window.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/%1.png").arg(QString::fromLatin1(name)));
}

// Each test gets a program started as from the tray, with the real page services, so the process
// list and the drive panel act on this machine.
class ToolsPage : public testing::Test {
protected:
    void SetUp() override
    {
        harness.realPages = &pages;
        basMain::Main(harness.program(), "");
        // Lets the events posted by the start-up run before a test touches the window.
        QApplication::processEvents();
    }

    frMain& window() { return harness.program().mainWindow(); }
    ListView& processes() { return *window().lvProcess; }

    // Finds a row by the process id in its Id column, and returns null when the id is not listed.
    QTreeWidgetItem* rowOf(pid_t id)
    {
        for (int i = 0; i < processes().topLevelItemCount(); ++i) {
            if (processes().topLevelItem(i)->text(Id) == QString::number(id))
                return processes().topLevelItem(i);
        }
        return nullptr;
    }

    // Clears the selection first so a menu command acts on this row alone.
    void select(pid_t id)
    {
        processes().clearSelection();
        rowOf(id)->setSelected(true);
    }

    void expectBox(std::size_t index, const char* text, const char* title, std::int32_t style)
    {
        ASSERT_GT(harness.boxes.shown.size(), index);
        EXPECT_EQ(harness.boxes.shown[index].text, text);
        EXPECT_EQ(harness.boxes.shown[index].title, title);
        EXPECT_EQ(harness.boxes.shown[index].style, style);
    }

    // The captions of the page's enabled buttons, in their order on the page.
    std::string enabledButtons()
    {
        std::string names;
        for (const QPushButton* button : { window().cBackM1, window().cNextM1, window().cLock, window().cULock }) {
            if (button->isEnabled())
                names += (names.empty() ? "" : ", ") + button->text().toStdString();
        }
        return names;
    }

    // The pop-up's actions are found by the object names the page's menu gives them.
    void trigger(const char* item) { window().mnlvProcess->findChild<QAction*>(QString::fromLatin1(item))->trigger(); }

    // Declared before the harness, so the listing is limited to this process and what it starts
    // before the program exists. It stays limited until the harness is gone.
    ovtest::ScopedProcessScope scope { ::getpid() };
    ovtest::TempFolder folder;
    DesktopPageServices pages;
    ovtest::ShellHarness harness;
};

TEST_F(ToolsPage, ListsEachProcessWithItsNameIdPathSizeStatusAndIcon)
{
    const auto program = ovtest::Sleeper(folder, "bin/napper");
    auto napper = ovtest::RunSleeper(program);
    const auto removed = ovtest::Sleeper(folder, "bin/removed", "tail");
    // The size is taken before removal, since the file is deleted once the child runs from it.
    const auto removedSize = std::filesystem::file_size(removed);
    auto orphan = ovtest::RunSleeper(removed);
    std::filesystem::remove(removed);
    // A child that has already ended, so it has no program the page could read.
    auto ended = ChildProcess::Ended();

    // Switching to page 1 fills the process list.
    window().Menu_Click(1);
    ASSERT_EQ(processes().topLevelItemCount(), 4); // this test and its three children

    const QTreeWidgetItem* row = rowOf(napper.id());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(Name), "napper");
    EXPECT_EQ(row->text(Path).toStdString(), platform::ShownPathOf(program));
    EXPECT_EQ(row->text(Size).toStdString(), basProc::SizeText(std::filesystem::file_size(program)));
    EXPECT_EQ(row->text(Status), "Running !");
    EXPECT_GE(ListView::rowIcon(*row), 0);

    // A program deleted since it started is shown and sized as it runs.
    row = rowOf(orphan.id());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(Name), "removed");
    EXPECT_EQ(row->text(Path).toStdString(), platform::ShownPathOf(removed));
    EXPECT_EQ(row->text(Size).toStdString(), basProc::SizeText(removedSize));

    // No program to read: no path, size or icon is made up.
    row = rowOf(ended.id());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(Path), "");
    EXPECT_EQ(row->text(Size), "");
    EXPECT_EQ(ListView::rowIcon(*row), -1);
    screenshot(*window().picTool[0], "tools-page-processes");
}

TEST_F(ToolsPage, SizesAreKilobytesToOneDecimalWithTiesToEven)
{
    const std::pair<std::uint64_t, const char*> cases[]
        = { { 0, "0" }, { 1024, "1" }, { 1536, "1.5" }, { 1075, "1" }, { 1127, "1.1" }, { 256, "0.2" }, { 768, "0.8" },
              { 1048576 * 3 + 1024 * 1023 + 1000, "4096" }, { 123456789, "120563.3" } };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(basProc::SizeText(bytes), text) << bytes;
}

// The state of a child as the kernel has it now.
bool stoppedNow(pid_t id)
{
    const auto snapshot = platform::ProcessSnapshot(); // the entry points into it
    // A process with no entry counts as not stopped.
    const auto* entry = ovtest::EntryOf(snapshot, id);
    return entry && platform::IsStoppedState(entry->state);
}

TEST_F(ToolsPage, RefreshResumesWhatThisPagePausedAndNothingElse)
{
    auto paused = ovtest::RunSleeper(ovtest::Sleeper(folder, "pausable"));
    auto stoppedElsewhere = ovtest::RunSleeper(ovtest::Sleeper(folder, "job"));
    int status = 0;
    ::kill(stoppedElsewhere.id(), SIGSTOP);
    ASSERT_EQ(::waitpid(stoppedElsewhere.id(), &status, WUNTRACED), stoppedElsewhere.id());
    window().Menu_Click(1);
    EXPECT_EQ(rowOf(stoppedElsewhere.id())->text(Status), "Pause !");

    select(paused.id());
    trigger("mnPause");
    EXPECT_EQ(rowOf(paused.id())->text(Status), "Pause !");
    // The wait returns only once the child has stopped, so the pause reached the kernel.
    ASSERT_EQ(::waitpid(paused.id(), &status, WUNTRACED), paused.id());
    EXPECT_TRUE(WIFSTOPPED(status));

    // Refresh resumes only the processes this page paused; the other stopped child stays paused.
    trigger("mnRefreshP");
    EXPECT_EQ(rowOf(paused.id())->text(Status), "Running !");
    // WCONTINUED reports the resume that the refresh sent.
    ASSERT_EQ(::waitpid(paused.id(), &status, WCONTINUED), paused.id());
    EXPECT_TRUE(WIFCONTINUED(status));
    EXPECT_EQ(rowOf(stoppedElsewhere.id())->text(Status), "Pause !");
    EXPECT_TRUE(stoppedNow(stoppedElsewhere.id()));

    // Once resumed through the menu it is no longer the page's to wake: stopped again by
    // someone else, it stays stopped through a refresh.
    select(paused.id());
    trigger("mnPause");
    // Resume takes the child off the page's paused ones, so the next outside stop is not undone.
    trigger("mnResProc");
    EXPECT_EQ(rowOf(paused.id())->text(Status), "Running !");
    ::kill(paused.id(), SIGSTOP);
    ASSERT_EQ(::waitpid(paused.id(), &status, WUNTRACED), paused.id());
    trigger("mnRefreshP");
    EXPECT_EQ(rowOf(paused.id())->text(Status), "Pause !");
    EXPECT_TRUE(stoppedNow(paused.id()));
}

// The list lets window events run while it fills. A Refresh clicked meanwhile is not run
// inside the fill, where two fills would mix in one list, but fills the list once more
// when the first has ended: every process once, the one started meanwhile too.
TEST_F(ToolsPage, ARefreshWhileTheListFillsIsNotNestedButFillsItOnceMore)
{
    auto napper = ovtest::RunSleeper(ovtest::Sleeper(folder, "bin/napper"));
    const auto laterProgram = ovtest::Sleeper(folder, "bin/later");
    std::optional<ChildProcess> later;
    {
        // This runs while the fill lets events through. Once the first row is in, it starts
        // another process and clicks Refresh, and later guards it so it acts a single time.
        const ovtest::ScopedEventPump pump([&] {
            if (later || processes().topLevelItemCount() == 0)
                return;
            later.emplace(ovtest::RunSleeper(laterProgram));
            trigger("mnRefreshP");
        });
        trigger("mnRefreshP");
    }
    ASSERT_TRUE(later);
    std::vector<QString> ids;
    for (int i = 0; i < processes().topLevelItemCount(); ++i)
        ids.push_back(processes().topLevelItem(i)->text(Id));
    std::sort(ids.begin(), ids.end());
    // After sorting, equal neighbours would mean a process listed twice.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    // There are three rows because the second fill also lists the child started during the first.
    EXPECT_EQ(ids.size(), 3u); // this test, napper and the later one
    EXPECT_NE(rowOf(napper.id()), nullptr);
    EXPECT_NE(rowOf(later->id()), nullptr);
}

TEST_F(ToolsPage, PausingThisProgramItselfIsRefusedAndChangesNothing)
{
    window().Menu_Click(1);
    select(::getpid());
    // The page refuses to pause its own process, so its row keeps Running !.
    trigger("mnPause");
    EXPECT_EQ(rowOf(::getpid())->text(Status), "Running !");
}

TEST_F(ToolsPage, KillAsksThenReportsSuccessOnlyOnceTheProcessHasEnded)
{
    auto child = ovtest::RunSleeper(ovtest::Sleeper(folder, "victim"));
    window().Menu_Click(1);
    select(child.id());

    // The scripted boxes take their answers in order; No leaves the child running.
    harness.boxes.answers = { platform::vbNo };
    trigger("mnKillProc");
    EXPECT_EQ(harness.boxes.shown.size(), 1u);
    expectBox(0, "Do you want to kill this Process ?\r\nThis Process Maybe needed by System", "Warning !",
        platform::vbExclamation | platform::vbYesNo);
    EXPECT_TRUE(child.running());

    harness.boxes.answers = { platform::vbYes };
    trigger("mnKillProc");
    // The boxes so far are the first question, the second question and the success report.
    EXPECT_EQ(harness.boxes.shown.size(), 3u);
    expectBox(2, "Success", "Informaton", platform::vbInformation);
    // The list was filled again: the ended child, not yet reaped by the test, runs no program.
    ASSERT_NE(rowOf(child.id()), nullptr);
    EXPECT_EQ(rowOf(child.id())->text(Path), "");
    // The child was ended by SIGTERM, not by a harder signal.
    EXPECT_EQ(child.waitForSignal(), SIGTERM);
}

TEST_F(ToolsPage, KillOfAnEndedProcessOrOfThisProgramReportsTheError)
{
    auto child = ovtest::RunSleeper(ovtest::Sleeper(folder, "short-lived"));
    window().Menu_Click(1);
    ::kill(child.id(), SIGKILL);
    child.waitForSignal();
    for (const pid_t id : { child.id(), ::getpid() }) {
        harness.boxes.shown.clear();
        window().Menu_Click(1);
        if (!rowOf(id)) {
            // The ended child is gone from a fresh list; its old row is made again.
            processes().addRow({ "short-lived", QString::number(id) }, -1);
        }
        select(id);
        harness.boxes.answers = { platform::vbYes };
        trigger("mnKillProc");
        // Two boxes appear: the question answered Yes, then the error for a process that is gone
        // or is this program.
        EXPECT_EQ(harness.boxes.shown.size(), 2u);
        expectBox(1, "Error !", "Error !", platform::vbCritical);
    }
}

TEST_F(ToolsPage, ExploreShowsEachSelectedProgramThatHasAPath)
{
    const auto program = ovtest::Sleeper(folder, "shown");
    auto child = ovtest::RunSleeper(program);
    auto ended = ChildProcess::Ended();
    std::vector<std::filesystem::path> shown;
    // Paths the file manager is asked to show are collected here instead.
    ovtest::ScopedFileManager manager([&](const std::filesystem::path& path) { shown.push_back(path); });
    window().Menu_Click(1);
    rowOf(child.id())->setSelected(true);
    rowOf(ended.id())->setSelected(true);
    trigger("mnExpProc");
    // The ended child has no path, so only the running program is shown.
    EXPECT_EQ(shown, std::vector<std::filesystem::path> { program });
}

TEST_F(ToolsPage, LockAndUnlockActOnTheCheckedDrivesAndTheButtonsFollowTheCheckedRow)
{
    ovtest::SandboxDrive drive;
    const auto second = drive.folder().makeFolder("second");
    // Two fixed drives are set up: C: on the sandbox root and D: on its second folder.
    drive.use(platform::DriveTable::fromText(
        "C: " + drive.folder().path().string() + " fixed\nD: " + second.string() + " fixed\n"));
    window().Menu_Click(1);
    // Back is enabled by hand only to show that its click on the first panel changes nothing.
    window().cBackM1->setEnabled(true);
    window().cBackM1->click(); // on the process panel: nothing
    EXPECT_EQ(window().ToolPageIndex, 0);
    window().cNextM1->click();
    EXPECT_EQ(window().ToolPageIndex, 1);
    EXPECT_TRUE(window().picTool[1]->isVisibleTo(&window()));
    EXPECT_EQ(enabledButtons(), "Back");
    ListView& drives = *window().lvHarbex;
    ASSERT_EQ(drives.topLevelItemCount(), 2);

    // Checking D:, which is unprotected, enables Lock Disk alone.
    drives.topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(enabledButtons(), "Back, Lock Disk");
    window().cLock->click();
    EXPECT_EQ(harness.boxes.shown.size(), 1u);
    expectBox(0, "Finish !", "Orvalis", platform::vbInformation);
    EXPECT_EQ(enabledButtons(), "Back");
    EXPECT_EQ(drives.topLevelItem(0)->text(1), "UnProtected");
    EXPECT_EQ(drives.topLevelItem(1)->text(1), "Protected By Harbex");
    // Locking made the program's own lock folder at the root of D:.
    EXPECT_TRUE(drive.exists("second\\" + basFile::OwnLockFolder));
    screenshot(*window().picTool[1], "tools-page-drive-lock");

    // Checked again while protected, the row offers Unlock instead.
    drives.topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(enabledButtons(), "Back, Unlock Lock");
    drives.topLevelItem(1)->setCheckState(0, Qt::Unchecked); // unchecking changes nothing
    EXPECT_EQ(enabledButtons(), "Back, Unlock Lock");
    drives.topLevelItem(1)->setCheckState(0, Qt::Checked);
    window().cULock->click();
    EXPECT_EQ(harness.boxes.shown.size(), 2u);
    EXPECT_EQ(enabledButtons(), "Back");
    EXPECT_EQ(drives.topLevelItem(1)->text(1), "UnProtected");
    // After unlocking, no autorun.inf is left on D:.
    EXPECT_FALSE(drive.exists("second\\autorun.inf"));

    // Next is enabled by hand to show that it does nothing on the last panel.
    window().cNextM1->setEnabled(true);
    window().cNextM1->click(); // on the drive-lock panel: nothing
    EXPECT_EQ(window().ToolPageIndex, 1);
    window().cBackM1->click();
    EXPECT_EQ(window().ToolPageIndex, 0);
    EXPECT_TRUE(window().picTool[0]->isVisibleTo(&window()));
    EXPECT_EQ(enabledButtons(), "Next");
}

// Calls basProc directly on a list filled once, outside the page's commands.
TEST_F(ToolsPage, TheSpareProcessRoutinesEachActOnTheirOwnChild)
{
    auto napper = ovtest::RunSleeper(ovtest::Sleeper(folder, "bin/napper"));
    auto bystander = ovtest::RunSleeper(ovtest::Sleeper(folder, "bin/bystander"));
    auto victim = ChildProcess::IgnoringTermination();
    std::vector<platform::ProcessEntry> pausedHere;
    basProc::FillProcessList(processes(), pausedHere);
    EXPECT_FALSE(basProc::KillProcessByName(processes(), "nobody"));
    // The name match ignores case: NAPPER finds the napper child, which then ends by SIGTERM.
    EXPECT_TRUE(basProc::KillProcessByName(processes(), "NAPPER"));
    EXPECT_EQ(napper.waitForSignal(), SIGTERM);

    // Terminating this program is refused. A child that ignores SIGTERM is ended with SIGKILL, and
    // a second call on it fails because it is gone.
    EXPECT_FALSE(basProc::TerminateProcessById(::getpid()));
    EXPECT_TRUE(basProc::TerminateProcessById(victim.id()));
    EXPECT_EQ(victim.waitForSignal(), SIGKILL);
    EXPECT_FALSE(basProc::TerminateProcessById(victim.id()));
    // Neither routine touched the other child.
    EXPECT_TRUE(bystander.running());
}

TEST_F(ToolsPage, TheModuleListHoldsEachModulePathOrTheCautionLine)
{
    // This child loads the project library, so it has more than one module to list.
    auto loader = ChildProcess::LoadLibrary(OV_PROJECT_LIBRARY);
    auto ended = ChildProcess::Ended();
    const auto processes = platform::ProcessSnapshot();
    const auto* loading = ovtest::EntryOf(processes, loader.id());
    const auto* zombie = ovtest::EntryOf(processes, ended.id());
    ASSERT_TRUE(loading && zombie);

    QListWidget box;
    basProc::FillModuleList(box, *loading);
    const auto modules = platform::ExecutableModules(*loading);
    ASSERT_GT(modules.size(), 1u);
    ASSERT_EQ(box.count(), static_cast<int>(modules.size()));
    for (std::size_t i = 0; i < modules.size(); ++i)
        EXPECT_EQ(box.item(static_cast<int>(i))->text().toStdString(), platform::ShownPathOf(modules[i].path));

    box.clear();
    // A zombie has no modules to read, so it gives one caution line instead.
    basProc::FillModuleList(box, *zombie);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.item(0)->text(), "Caution : cannot emumerate modules from selected PID !");
}

TEST_F(ToolsPage, AProgramThatCannotBeReadShowsTheSystemFolderPathWhereWindirIsSet)
{
    auto ended = ChildProcess::Ended();
    ovtest::SandboxDrive drive;
    window().Menu_Click(1);
    ASSERT_NE(rowOf(ended.id()), nullptr);
    const std::string name = rowOf(ended.id())->text(Name).toStdString();
    const auto snapshot = platform::ProcessSnapshot();
    // The ended process, with no program to read, gives the word SYSTEM, while a readable program
    // gives its own shown path.
    EXPECT_EQ(basProc::GetProcessPath(*ovtest::EntryOf(snapshot, ended.id())), "SYSTEM");
    EXPECT_EQ(basProc::GetProcessPath(*ovtest::EntryOf(snapshot, ::getpid())),
        platform::ShownPathOf(std::filesystem::read_symlink("/proc/self/exe")));

    // A 2048-byte file is written under the name the ended process was listed with, in the
    // System32 folder of the sandbox windir.
    drive.write("Win\\System32\\" + name, std::string(2048, 'x'));
    ::setenv("windir", ovtest::SandboxDrive::win("Win").c_str(), 1);
    EXPECT_EQ(basProc::WindowsDir(), ovtest::SandboxDrive::win("Win"));
    trigger("mnRefreshP");
    ::unsetenv("windir");
    const QTreeWidgetItem* row = rowOf(ended.id());
    EXPECT_EQ(row->text(Path).toStdString(), ovtest::SandboxDrive::win("Win\\System32\\" + name));
    // 2048 bytes show as 2 kilobytes.
    EXPECT_EQ(row->text(Size), "2");
    EXPECT_GE(ListView::rowIcon(*row), 0);

    // With windir unset there is no system folder, so the next refresh finds no path again.
    EXPECT_EQ(basProc::WindowsDir(), "");
    trigger("mnRefreshP");
    EXPECT_EQ(rowOf(ended.id())->text(Path), "");
}

TEST_F(ToolsPage, TheKernelsOwnThreadsAreNotListed)
{
    // Lifts the fixture's limit for this test so kernel threads can be seen; the test skips where
    // none are visible.
    const ovtest::ScopedProcessScope everyProcess { std::nullopt };
    const auto snapshot = platform::ProcessSnapshot();
    if (std::none_of(snapshot.begin(), snapshot.end(), [](const auto& each) { return each.kernelThread; }))
        GTEST_SKIP() << "no kernel thread is visible here";
    std::vector<platform::ProcessEntry> pausedHere;
    // Filling with the whole system must leave every kernel thread out while still listing this
    // process.
    basProc::FillProcessList(processes(), pausedHere);
    for (const auto& process : snapshot) {
        if (process.kernelThread) {
            EXPECT_EQ(rowOf(process.id), nullptr) << process.name;
        }
    }
    EXPECT_NE(rowOf(::getpid()), nullptr);
}

TEST(basProc, ThreadsOfAProcessEndAtTheLastIndexOrGiveMinusOne)
{
    auto child = ovtest::ChildProcess::Run("/bin/sleep", { "30" });
    std::vector<platform::ThreadEntry> threads(5);
    // With one thread the result is its last index, 0, and the vector is cut to one entry: the
    // main thread, whose id is the process id.
    EXPECT_EQ(basProc::GetProcessThreads(threads, child.id()), 0);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0].threadId, child.id());
    EXPECT_EQ(threads[0].ownerProcessId, child.id());
    ::kill(child.id(), SIGKILL);
    child.waitForSignal();
    // An ended process gives -1 and leaves the vector as it was.
    EXPECT_EQ(basProc::GetProcessThreads(threads, child.id()), -1);
    EXPECT_EQ(threads.size(), 1u);
}

TEST(basProc, FileLengthAndTrimAtNull)
{
    ovtest::SandboxDrive drive;
    // A file counts only when it exists and holds at least one byte.
    EXPECT_TRUE(basProc::FileHasLength(drive.write("full.txt", "x")));
    EXPECT_FALSE(basProc::FileHasLength(drive.write("empty.txt", "")));
    EXPECT_FALSE(basProc::FileHasLength(ovtest::SandboxDrive::win("missing.txt")));

    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[]
        = { { "name.exe\0junk"s, "name.exe" }, { "name.exe", "name.exe" }, { "\0x"s, "" }, { "", "" } };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(basProc::TrimAtNull(text), trimmed);
}

} // namespace
