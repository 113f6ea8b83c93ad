#pragma once
// A watcher on one file-manager window: it tells the folder the window shows when it is
// attached and every folder the window comes to show after that, and that the window closed.
#include "platform/folderwindows/FolderWindows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class rtp_mode {
public:
    // The folder in Windows form (or a real path where no Windows-form path reaches it).
    std::function<void(const std::string& path)> PathChange;
    // The watched window closed.
    std::function<void()> IEClosed;

    // The watched window's key; empty while the watcher is free.
    const std::string& IEKey() const { return m_key; }
    // What the watched window shows (its locations), as taken at attach and at each title
    // change; empty while the watcher is free.
    const std::vector<std::string>& SpaceIE() const { return m_view; }
    // Attaches to the window and tells every folder it shows. Returns -1.
    std::int16_t AddSubClass(const platform::FolderWindow& window);
    // The window shows a location it did not show before.
    void IEObject_DocumentComplete(const std::string& location);
    // The window's title changed: what it shows is taken again, and nothing is told.
    void IEObject_TitleChange(const platform::FolderWindow& window);
    // The watched window closed: the watcher is free again.
    void IEObject_OnQuit();
    void SetIENothing();

    // The folder a location stands for: a local file URL, each escape decoded once to the
    // byte it stands for (names are UTF-8 bytes on disk), converted through the drive table. Empty for anything else (trash, search views, remote
    // places, a folder no drive holds).
    static std::string ValidatePath(const std::string& url);

private:
    void RaiseCurrentPath(const std::vector<std::string>& locations);
    void raise(const std::string& location);

    std::string m_key;
    std::vector<std::string> m_view;
};
