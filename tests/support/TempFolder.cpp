/*
 * Creates a uniquely named folder under the system's temporary folder and removes it on
 * destruction. The name comes from the process id and a process-wide counter. Leftovers from an
 * earlier run are cleared first. write and makeFolder build any missing parent folders below it.
 */
#include "tests/support/TempFolder.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace ovtest {

TempFolder::TempFolder()
{
    // Shared by every TempFolder in the process, so pid 4321 gets orvalis-test-4321-0, then -1,
    // even across threads.
    static std::atomic<int> counter { 0 };
    m_path = std::filesystem::temp_directory_path()
        / ("orvalis-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Clears a folder left under the same name by an earlier process that had this pid.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    // Only error_code overloads are used here, so the destructor never throws.
    std::error_code ignored;
    // Tests may leave read-only entries behind; give the owner write access back first.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Each entry is opened up while it is current, before the iterator descends into it, so
        // folders without read or execute rights can still be entered and emptied.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty range, so an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path TempFolder::write(const std::string& relative, std::string_view bytes) const
{
    const auto file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    // trunc replaces any earlier content whole.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Covers a failed open as well as a failed write.
    if (!out)
        throw std::runtime_error("cannot write test file " + file.string());
    return file;
}

std::filesystem::path TempFolder::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
{
    return write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::filesystem::path TempFolder::makeFolder(const std::string& relative) const
{
    const auto folder = m_path / relative;
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace ovtest
