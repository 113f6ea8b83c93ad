// Turning successive states of the open windows into events.
#include "platform/folderwindows/FolderWindows.h"

#include <algorithm>

namespace platform {

namespace {

    const FolderWindow* find(const std::vector<FolderWindow>& windows, const std::string& key)
    {
        const auto it = std::find_if(windows.begin(), windows.end(), [&](const FolderWindow& w) { return w.key == key; });
        return it == windows.end() ? nullptr : &*it;
    }

    bool shows(const FolderWindow& window, const std::string& location)
    {
        return std::find(window.locations.begin(), window.locations.end(), location) != window.locations.end();
    }

} // namespace

void FolderWindowTracker::update(std::vector<FolderWindow> now)
{
    std::vector<std::string> gone;
    for (const auto& before : m_windows) {
        if (!find(now, before.key))
            gone.push_back(before.key);
    }
    // Windows keep the order they were first seen in; new ones go to the end.
    std::vector<FolderWindow> next;
    std::vector<FolderWindow> added;
    std::vector<std::pair<std::string, std::string>> moves;
    std::vector<FolderWindow> retitles;
    for (const auto& before : m_windows) {
        if (const FolderWindow* after = find(now, before.key)) {
            for (const auto& location : after->locations) {
                if (!shows(before, location))
                    moves.emplace_back(after->key, location);
            }
            if (after->title != before.title)
                retitles.push_back(*after);
            next.push_back(*after);
        }
    }
    for (auto& window : now) {
        if (!find(m_windows, window.key) && !find(added, window.key))
            added.push_back(std::move(window));
    }
    next.insert(next.end(), added.begin(), added.end());
    m_windows = std::move(next);

    // The state is complete before anyone hears of it, so a listener that asks for the
    // windows sees the new ones.
    for (const auto& key : gone) {
        if (closed)
            closed(key);
    }
    for (const auto& [key, location] : moves) {
        if (navigated)
            navigated(key, location);
    }
    for (const auto& window : retitles) {
        if (retitled)
            retitled(window);
    }
    for (const auto& window : added) {
        if (opened)
            opened(window);
    }
}

} // namespace platform
