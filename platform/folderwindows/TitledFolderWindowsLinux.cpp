// Folder windows found by their X11 titles.
#include "platform/folderwindows/TitledFolderWindows.h"

#include "platform/folderwindows/WindowTitlePath.h"

#include <QUrl>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>
#include <cstdio>
#include <string_view>

namespace platform {

namespace {

    // Every second, all top-level windows are listed again.
    constexpr int LookIntervalMs = 1000;
    // Window classes of the file managers that can show the full path in their title.
    constexpr std::array<std::string_view, 3> FileManagerClasses = { "thunar", "nemo", "dolphin" };

    // Folds only ASCII A–Z, which is enough for the window class names it is used on.
    bool sameIgnoringCase(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i]))
                return false;
        }
        return true;
    }

    // Windows go away between the listing and the reads; those errors are expected.
    XErrorHandler previousHandler = nullptr;
    ::Display* ownDisplay = nullptr;
    // File-scope state set by the constructor and cleared by the destructor; errors on this
    // display are dropped, and others go to the earlier handler, or are dropped when there is
    // none.
    int ignoreOwnErrors(::Display* display, XErrorEvent* event)
    {
        if (display == ownDisplay || !previousHandler)
            return 0;
        return previousHandler(display, event);
    }

    // 0 for no class; 1 for a file manager's window; -1 for any other window.
    int fileManagerClass(::Display* display, Window window)
    {
        // A window with no class hint gives 0, so collect still looks inside it, as it does for a
        // frame; a match on either the class or the instance name counts.
        XClassHint hint {};
        if (!XGetClassHint(display, window, &hint))
            return 0;
        int result = -1;
        for (const auto name : FileManagerClasses) {
            if ((hint.res_class && sameIgnoringCase(hint.res_class, name))
                || (hint.res_name && sameIgnoringCase(hint.res_name, name)))
                result = 1;
        }
        XFree(hint.res_name);
        XFree(hint.res_class);
        return result;
    }

    std::string titleOf(::Display* display, Window window)
    {
        // Reads the UTF-8 _NET_WM_NAME, up to 4096 32-bit units, and falls back to the legacy name
        // when that is empty or of another type.
        const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data)
                == Success
            && data && type == utf8 && format == 8)
            title.assign(reinterpret_cast<const char*>(data), count);
        if (data)
            XFree(data);
        if (title.empty()) {
            char* name = nullptr;
            if (XFetchName(display, window, &name) && name)
                title = name;
            if (name)
                XFree(name);
        }
        return title;
    }

    // Depth 0 is the root, 1 its children (often frames), 2 their children; windows at depth 2 are
    // checked but not searched further, and a window with another program's class is never
    // searched.
    void collect(::Display* display, Window window, int depth, std::vector<FolderWindow>& found)
    {
        const int kind = fileManagerClass(display, window);
        if (kind == 1) {
            char key[32];
            // The key is the X window id in hex, for example window 0x3a00007 gives
            // "x11:0x3a00007", so it stays the same while the window lives.
            std::snprintf(key, sizeof key, "x11:0x%lx", window);
            // A file-manager window is kept even when its title names no folder; it then has no
            // locations.
            FolderWindow folderWindow { key, {}, titleOf(display, window) };
            if (const auto folder = FolderInTitle(folderWindow.title))
                folderWindow.locations.push_back(
                    QUrl::fromLocalFile(QString::fromStdString(folder->string())).toEncoded().toStdString());
            found.push_back(std::move(folderWindow));
            return;
        }
        // A window manager puts each client window into a frame of its own.
        if (kind == -1 || depth > 1)
            return;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i)
            collect(display, children[i], depth + 1, found);
        if (children)
            XFree(children);
    }

} // namespace

struct TitledFolderWindows::Display {
    ::Display* x;
};

// Without a display, no timer runs and the list stays empty.
TitledFolderWindows::TitledFolderWindows()
    : m_display(nullptr)
{
    ::Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    m_display = new Display { display };
    ownDisplay = display;
    // The error handler is global to the process; the earlier one is kept so that other errors
    // reach it and so the destructor can restore it.
    previousHandler = XSetErrorHandler(ignoreOwnErrors);
    m_timer.setInterval(LookIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TitledFolderWindows::look);
    m_timer.start();
    // The first look is made at once, so windows() is filled before the first tick.
    look();
}

TitledFolderWindows::~TitledFolderWindows()
{
    if (!m_display)
        return;
    // The handler is restored and the shared state cleared before the display is closed.
    XSetErrorHandler(previousHandler);
    ownDisplay = nullptr;
    XCloseDisplay(m_display->x);
    delete m_display;
}

void TitledFolderWindows::look()
{
    std::vector<FolderWindow> found;
    if (m_display) {
        ::Display* display = m_display->x;
        collect(display, DefaultRootWindow(display), 0, found);
        // XSync waits until the server has done every request of this pass, so any error they
        // caused comes now, while ignoreOwnErrors still drops it.
        XSync(display, False);
    }
    // Called even without a display, with an empty list.
    update(std::move(found));
}

} // namespace platform
