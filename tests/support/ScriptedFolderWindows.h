/*
 * Lets a test drive a FolderWindowTracker by hand. Each method copies the current windows(),
 * changes the copy for one key, and passes the whole list to update(). open does not check that
 * keys are unique. navigate, retitle and close act on every window with the key. An unknown key
 * leaves the list unchanged but still calls update().
 */
#pragma once
// File-manager windows that a test opens, moves to other folders and closes by hand;
// each change reaches the listener as a real backend's would.
#include "platform/folderwindows/FolderWindows.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ovtest {

class ScriptedFolderWindows final : public platform::FolderWindowTracker {
public:
    explicit ScriptedFolderWindows(std::vector<platform::FolderWindow> openWindows = {})
    {
        update(std::move(openWindows));
    }

    void open(const std::string& key, const std::string& location)
    {
        auto now = windows();
        // A new window starts with its one location and no title set here.
        now.push_back({ key, { location } });
        update(std::move(now));
    }

    void navigate(const std::string& key, const std::string& location)
    {
        auto now = windows();
        for (auto& window : now) {
            // The whole location list is replaced by the single new location.
            if (window.key == key)
                window.locations = { location };
        }
        update(std::move(now));
    }

    void retitle(const std::string& key, const std::string& title)
    {
        auto now = windows();
        for (auto& window : now) {
            if (window.key == key)
                window.title = title;
        }
        update(std::move(now));
    }

    void close(const std::string& key)
    {
        auto now = windows();
        std::erase_if(now, [&](const platform::FolderWindow& window) { return window.key == key; });
        update(std::move(now));
    }
};

} // namespace ovtest
