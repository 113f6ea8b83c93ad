// File-manager window watcher.
#include "shell/rtp_mode.h"

#include "platform/Drives.h"
#include "platform/desktop/ChosenItems.h"

// Clearing first drops the key and view of whatever window this watcher held before; -1 comes back
// whatever the window shows.
std::int16_t rtp_mode::AddSubClass(const platform::FolderWindow& window)
{
    SetIENothing();
    m_key = window.key;
    m_view = window.locations;
    RaiseCurrentPath(window.locations);
    return -1;
}

void rtp_mode::RaiseCurrentPath(const std::vector<std::string>& locations)
{
    // Locations are told in their order, and one that ValidatePath rejects is skipped without
    // stopping the rest.
    for (const auto& location : locations)
        raise(location);
}

void rtp_mode::IEObject_DocumentComplete(const std::string& location) { raise(location); }

void rtp_mode::raise(const std::string& location)
{
    const std::string path = ValidatePath(location);
    if (!path.empty() && PathChange)
        PathChange(path);
}

void rtp_mode::IEObject_TitleChange(const platform::FolderWindow& window)
{
    // An event carrying another window's key leaves this view untouched.
    if (window.key == m_key)
        m_view = window.locations;
}

void rtp_mode::IEObject_OnQuit()
{
    // The key is cleared before IEClosed runs, so the handler already sees this watcher free.
    SetIENothing();
    if (IEClosed)
        IEClosed();
}

void rtp_mode::SetIENothing()
{
    m_key.clear();
    m_view.clear();
}

std::string rtp_mode::ValidatePath(const std::string& url)
{
    const auto path = platform::ChosenItems::PathOfFileUri(url);
    if (!path)
        return {};
    const std::filesystem::path linuxPath(*path);
    const auto windows = platform::DriveTable::current().toWindows(linuxPath);
    if (!windows)
        return {};
    // A name holding a backslash would read as two folders in Windows form.
    for (const auto& part : linuxPath.relative_path()) {
        // Only paths a drive already reaches get here; one component such as a folder named a\b
        // makes the whole result the normalized Linux path instead.
        if (part.native().find('\\') != std::string::npos)
            return linuxPath.lexically_normal().string();
    }
    return *windows;
}
