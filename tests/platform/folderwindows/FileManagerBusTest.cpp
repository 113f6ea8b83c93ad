// Folder windows read from a file manager's bus property, against a stand-in file
// manager on a private session bus.
#include "platform/folderwindows/FileManagerBusWindows.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Object1 = "/org/gnome/Nautilus/window/1";

// Runs the FAKE_FILE_MANAGER program as a child for each test and talks to it over its stdin and
// stdout.
class FileManagerBus : public testing::Test {
protected:
    void SetUp() override
    {
        // Skips without a session bus address, so the fake never registers on the desktop's own
        // bus.
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "runs on a private session bus (dbus-run-session)";
        startFileManager();
    }

    void TearDown() override
    {
        // The process may already be dead when a test killed it itself, so it is killed only while
        // it still runs.
        if (fileManager.state() != QProcess::NotRunning) {
            fileManager.kill();
            fileManager.waitForFinished(5000);
        }
    }

    void startFileManager()
    {
        fileManager.setProgram(QStringLiteral(FAKE_FILE_MANAGER));
        fileManager.start();
        ASSERT_TRUE(fileManager.waitForStarted(10000));
        // The fake prints "ready" only after it owns the bus name and has exported its object, so
        // later commands reach a published manager.
        ASSERT_TRUE(readLine() == "ready");
    }

    // Polls in 100 ms steps for up to 10 s; on timeout it returns whatever is there, often an
    // empty string, which then fails the caller's check.
    std::string readLine()
    {
        QElapsedTimer clock;
        clock.start();
        while (!fileManager.canReadLine() && clock.elapsed() < 10000)
            fileManager.waitForReadyRead(100);
        return fileManager.readLine().trimmed().toStdString();
    }

    void tell(const std::string& command)
    {
        fileManager.write((command + "\n").c_str());
        // The fake answers "ok" after it has sent its change signal, so the next step runs with
        // that signal already on the bus.
        ASSERT_EQ(readLine(), "ok") << command;
    }

    void listen()
    {
        // Windows that already exist when the watcher is made show up in windows() and not as
        // opened events.
        windows = std::make_unique<platform::FileManagerBusWindows>(QDBusConnection::sessionBus());
        windows->opened = [this](const platform::FolderWindow& window) {
            // Only the first location of an opened window is recorded.
            events.push_back("opened " + window.key + " " + window.locations.front());
        };
        windows->navigated = [this](const std::string& key, const std::string& location) {
            events.push_back("navigated " + key + " " + location);
        };
        windows->closed = [this](const std::string& key) { events.push_back("closed " + key); };
    }

    // Lets bus messages arrive until the events hold count entries or a few seconds pass.
    std::vector<std::string> eventsAfter(std::size_t count)
    {
        QElapsedTimer clock;
        clock.start();
        // Spins Qt's event loop so bus signals get delivered; after 5 s it returns the list as it
        // stands and the caller's check catches a short one.
        while (events.size() < count && clock.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return events;
    }

    QProcess fileManager;
    std::unique_ptr<platform::FileManagerBusWindows> windows;
    std::vector<std::string> events;
};

TEST_F(FileManagerBus, WindowsOpenAtStartAreKnownAtOnceAndChangesArriveAsEvents)
{
    // Shown before listen, so "one" is known at once and gives no event.
    tell("show one file:///a");
    listen();
    ASSERT_EQ(windows->windows().size(), 1u);
    EXPECT_EQ(windows->windows()[0].key, "one");
    EXPECT_EQ(windows->windows()[0].locations, std::vector<std::string> { "file:///a" });

    tell("show two file:///b");
    // Waiting for each event before the next command keeps the three events in the order checked
    // below.
    eventsAfter(1);
    tell("show one file:///c");
    eventsAfter(2);
    tell("forget two");
    EXPECT_EQ(eventsAfter(3),
        (std::vector<std::string> { "opened two file:///b", "navigated one file:///c", "closed two" }));
}

// The key here is a bus object path, and the watch closes the window when that object goes away,
// even while the property still lists the key.
TEST_F(FileManagerBus, AWindowWhoseObjectIsGoneIsClosedThoughThePropertyKeepsIt)
{
    listen();
    tell("object 1");
    tell("show " + Object1 + " file:///a");
    ASSERT_EQ(eventsAfter(1), std::vector<std::string> { "opened " + Object1 + " file:///a" });

    // Only the object goes; the property still holds the key.
    tell("unobject 1");
    EXPECT_EQ(eventsAfter(2).back(), "closed " + Object1);
    // A later change that still lists the stale key does not bring it back.
    tell("show other file:///b");
    EXPECT_EQ(eventsAfter(3).back(), "opened other file:///b");
    // The stale key is not counted again: only "other" is a window.
    EXPECT_EQ(windows->windows().size(), 1u);

    // Once the key has left the property, a window of that key is a new window.
    tell("forget " + Object1);
    tell("show third file:///d");
    ASSERT_EQ(eventsAfter(4).back(), "opened third file:///d");
    tell("object 1");
    tell("show " + Object1 + " file:///c");
    // Shown again after it left the property, the same key opens as a new window.
    EXPECT_EQ(eventsAfter(5).back(), "opened " + Object1 + " file:///c");
}

TEST_F(FileManagerBus, WindowsCloseWithTheFileManagerAndComeBackWithTheNextOne)
{
    tell("show one file:///a");
    listen();
    // With the process gone its bus name vanishes, and every window it had is closed.
    fileManager.kill();
    fileManager.waitForFinished(5000);
    EXPECT_EQ(eventsAfter(1), std::vector<std::string> { "closed one" });

    // A new fake owns the name again; its window "one" is reported as opened anew.
    startFileManager();
    tell("show one file:///b");
    EXPECT_EQ(eventsAfter(2).back(), "opened one file:///b");
}

} // namespace
