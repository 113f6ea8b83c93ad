#include "tests/support/NestedFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovtest {

namespace {

    void closeAll(const std::vector<int>& folders)
    {
        for (const int folder : folders)
            ::close(folder);
    }

} // namespace

NestedFolders::NestedFolders(
    const std::filesystem::path& root, int levels, const std::string& name, std::string_view bottomBytes)
    : m_root(root)
    , m_levels(levels)
    , m_name(name)
    , m_bottom(root.string())
{
    const auto folders = descend([&](int folder) { return ::mkdirat(folder, m_name.c_str(), 0755); });
    const int file = ::openat(folders.back(), "bottom.com", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (!bottomBytes.empty())
        (void)!::write(file, bottomBytes.data(), bottomBytes.size());
    ::close(file);
    closeAll(folders);
    for (int level = 0; level < levels; ++level)
        m_bottom += "/" + name;
    m_bottom += "/bottom.com";
}

NestedFolders::~NestedFolders()
{
    const auto folders = descend([](int) { return 0; });
    ::unlinkat(folders.back(), "bottom.com", 0);
    for (std::size_t level = folders.size() - 1; level > 0; --level)
        ::unlinkat(folders[level - 1], m_name.c_str(), AT_REMOVEDIR);
    closeAll(folders);
}

std::vector<int> NestedFolders::descend(const std::function<int(int)>& step) const
{
    std::vector<int> folders { ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) };
    for (int level = 0; level < m_levels; ++level) {
        step(folders.back());
        folders.push_back(::openat(folders.back(), m_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    return folders;
}

} // namespace ovtest
