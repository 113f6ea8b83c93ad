#pragma once
// The file manager's open windows and the folder each one shows, as events: a window
// appeared, the folder it shows changed, its title changed, it closed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FolderWindow {
    // Stays the same while the window is open; no two open windows share one.
    std::string key;
    // What the window shows, as URLs ("file:///home/me/My%20Files", "trash:///"): one per tab.
    std::vector<std::string> locations;
    // Where the backend reads titles; empty otherwise.
    std::string title = {};
};

class FolderWindows {
public:
    virtual ~FolderWindows() = default;
    // The windows open now, in the order they were first seen.
    virtual std::vector<FolderWindow> windows() const = 0;

    // Set by the listener; any may stay empty.
    std::function<void(const FolderWindow& window)> opened;
    // The window now shows a location that it did not show a moment before.
    std::function<void(const std::string& key, const std::string& location)> navigated;
    std::function<void(const std::string& key)> closed;
    // The window's title is no longer the one it had a moment before.
    std::function<void(const FolderWindow& window)> retitled;
};

// Keeps the last state a backend saw and turns each new state into events.
class FolderWindowTracker : public FolderWindows {
public:
    std::vector<FolderWindow> windows() const override { return m_windows; }

protected:
    // A key not seen before is a new window; a location that its window did not show in
    // the last state is a folder change; a kept window with another title is retitled; a
    // key that is gone is a closed window.
    void update(std::vector<FolderWindow> now);

private:
    std::vector<FolderWindow> m_windows;
};

// Every file-manager window that a backend of the desktop finds: those of file managers
// that publish their windows on the session bus, and X11 windows whose title names a
// folder. Never starts a file manager.
std::unique_ptr<FolderWindows> OpenDesktopFolderWindows();

} // namespace platform
