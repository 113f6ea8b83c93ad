#pragma once
// Folders of one name, each inside the one before, with a file at the bottom: a tree whose
// path runs far past what the system takes. Made and removed through descriptors.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ovtest {

class NestedFolders {
public:
    // The file at the bottom, bottom.com, holds the bytes given.
    NestedFolders(const std::filesystem::path& root, int levels, const std::string& name, std::string_view bottomBytes = {});
    ~NestedFolders();
    NestedFolders(const NestedFolders&) = delete;
    NestedFolders& operator=(const NestedFolders&) = delete;

    // The real path of the file at the bottom.
    const std::string& bottom() const { return m_bottom; }

private:
    // Every level held open, the root first; step runs in each before it is entered.
    std::vector<int> descend(const std::function<int(int)>& step) const;

    std::filesystem::path m_root;
    int m_levels;
    std::string m_name;
    std::string m_bottom;
};

} // namespace ovtest
