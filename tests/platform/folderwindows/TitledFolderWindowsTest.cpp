// Folder windows found by their X11 titles, on windows the test makes itself.
#include "platform/folderwindows/TitledFolderWindows.h"
#include "tests/support/TempFolder.h"

#include <QUrl>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>
// After the test framework, whose own None the X headers' macro would break.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Makes its own windows on the X server named by DISPLAY, with two folders, Work and Other, to put
// in their titles.
class TitledFolderWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Opens a display only when DISPLAY is set; with no display the test skips.
        display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
        if (!display)
            GTEST_SKIP() << "runs on an X server";
        files.makeFolder("Work");
        files.makeFolder("Other");
    }

    void TearDown() override
    {
        if (display)
            XCloseDisplay(display);
    }

    // Makes a 10 by 10 window under the root that is never mapped, with both class hint strings
    // set to windowClass, and gives it a title.
    Window makeWindow(const char* windowClass, const std::string& title)
    {
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        // The hint's fields are non-const char pointers, hence the casts on the literal.
        XClassHint hint { const_cast<char*>(windowClass), const_cast<char*>(windowClass) };
        XSetClassHint(display, window, &hint);
        setTitle(window, title);
        return window;
    }

    void setTitle(Window window, const std::string& title)
    {
        // The title goes in _NET_WM_NAME as 8-bit UTF8_STRING data, replacing any earlier title.
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
            XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
            reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
        // XSync makes the server hold the new title before the watch reads it over its own
        // connection.
        XSync(display, False);
    }

    std::string url(const std::string& folder) const
    {
        // The URL form in which the watch reports a window's locations, percent-encoded by
        // toEncoded.
        return QUrl::fromLocalFile(QString::fromStdString((files.path() / folder).string())).toEncoded().toStdString();
    }

    std::string path(const std::string& folder) const { return (files.path() / folder).string(); }

    Display* display = nullptr;
    ovtest::TempFolder files;
};

TEST_F(TitledFolderWindowsTest, FollowsFileManagerWindowsWhoseTitleNamesAFolder)
{
    const Window thunar = makeWindow("Thunar", path("Work") + " - Thunar");
    makeWindow("Thunar", "Work - Thunar");
    // Same kind of title but another class, so it must not count as a file manager window.
    makeWindow("xterm", path("Work") + " - xterm");
    platform::TitledFolderWindows windows;
    std::vector<std::string> events;
    windows.navigated = [&](const std::string&, const std::string& location) { events.push_back("navigated " + location); };
    windows.closed = [&](const std::string&) { events.push_back("closed"); };
    windows.retitled = [&](const platform::FolderWindow& window) { events.push_back("retitled " + window.title); };

    // Both Thunar windows are windows; only the one with a path shows a folder.
    const auto found = windows.windows();
    // Two: both Thunar windows, and not the xterm.
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::string> shown;
    for (const auto& window : found)
        shown.insert(shown.end(), window.locations.begin(), window.locations.end());
    EXPECT_EQ(shown, std::vector<std::string> { url("Work") });

    setTitle(thunar, path("Other") + " - Thunar");
    // After the new title, look() reports the move to Other first and then the new title.
    windows.look();
    XDestroyWindow(display, thunar);
    XSync(display, False);
    // The window is gone now, so this look() reports it closed.
    windows.look();
    EXPECT_EQ(events,
        (std::vector<std::string> { "navigated " + url("Other"), "retitled " + path("Other") + " - Thunar", "closed" }));
}

} // namespace
