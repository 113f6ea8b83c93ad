// The built program started from its program folder on a sandbox drive table.
#include "tests/support/TempFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Each test starts the built program with its own drive table mapping C: to the sandbox folder
// "c", plus its own runtime folder and home, so nothing outside the sandbox is read or changed.
class ProgramRun : public testing::Test {
protected:
    void SetUp() override
    {
        sandbox.write("drives.txt", "C: " + (sandbox.path() / "c").string() + " fixed\n");
        sandbox.makeFolder("c");
        std::filesystem::path runtime = sandbox.makeFolder("runtime");
        // The runtime folder is made private to its owner, as is usual for an XDG runtime
        // directory.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program start without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ORVALIS_DRIVE_TABLE", QString::fromStdString((sandbox.path() / "drives.txt").string()));
        // Its own instance lock, apart from any Orvalis the user runs.
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        // Start-up applies the settings: its registry and desktop entries go to a home of its own.
        const std::filesystem::path home = sandbox.makeFolder("home");
        environment.insert("HOME", QString::fromStdString(home.string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
        environment.insert("XDG_DATA_HOME", QString::fromStdString((home / ".local/share").string()));
        program.setProcessEnvironment(environment);
        program.setProgram(ORVALIS_PROGRAM);
    }

    void TearDown() override
    {
        // A program still running, such as the tray start, is killed so the next test begins
        // clean.
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    ovtest::TempFolder sandbox;
    QProcess program;
};

// A working folder is recognised by the "orvalis-" prefix on an entry in the runtime folder.
bool holdsWorkingFolder(const std::filesystem::path& runtime)
{
    for (const auto& entry : std::filesystem::directory_iterator(runtime)) {
        if (entry.path().filename().string().starts_with("orvalis-"))
            return true;
    }
    return false;
}

TEST_F(ProgramRun, UnknownCommandLineEndsAtOnceWithoutAWord)
{
    program.setArguments({ "/X" });
    program.start();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(program.readAllStandardError().isEmpty());
}

TEST_F(ProgramRun, TrayStartKeepsRunning)
{
    program.setArguments({ "/U" });
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    // Not finishing within 1.5 s counts as staying up; TearDown ends it.
    EXPECT_FALSE(program.waitForFinished(1500));
    EXPECT_EQ(program.state(), QProcess::Running);
}

// Ctrl-C, SIGTERM and SIGHUP during a scan end the program, and its working folder goes
// with it.
TEST_F(ProgramRun, AnEndSignalDuringAScanLeavesNoWorkingFolder)
{
    // 3,000 files across ten folders make the scan last long enough to be signalled while it runs.
    for (int i = 0; i < 3000; ++i)
        sandbox.write("c/tree/" + std::to_string(i % 10) + "/file" + std::to_string(i) + ".exe", "MZ not really");
    const auto runtime = sandbox.path() / "runtime";
    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        program.setArguments({ "/S", QString::fromStdString((sandbox.path() / "c/tree").string()) });
        program.start();
        ASSERT_TRUE(program.waitForStarted(10000));
        // Waits up to about ten seconds for the scan's working folder to appear.
        for (int wait = 0; wait < 1000 && !holdsWorkingFolder(runtime); ++wait)
            QThread::msleep(10);
        ASSERT_TRUE(holdsWorkingFolder(runtime)) << signal;
        QThread::msleep(300);
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(20000)) << signal;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signal;
        // A normal exit with code 128 plus the signal shows the program handled the signal and
        // exited by itself, rather than being killed by it.
        EXPECT_EQ(program.exitCode(), 128 + signal) << signal;
        EXPECT_FALSE(holdsWorkingFolder(runtime)) << signal;
    }
}

// Only its user may read the names of the quarantined files.
TEST(ProgramFolder, TheQuarantineFolderIsPrivate)
{
    struct stat info { };
    ASSERT_EQ(::stat((std::filesystem::path(ORVALIS_PROGRAM).parent_path() / "Quarantine").c_str(), &info), 0);
    // Only the owner's permission bits may be set, with no setuid, setgid or sticky bit.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

} // namespace
