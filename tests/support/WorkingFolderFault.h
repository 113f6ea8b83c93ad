#pragma once
// The test program's own working folder, and a fault that makes it unusable for a while:
// the folder is put aside and a plain file takes its name, so every working file fails to
// be written, for root too, as on a full or broken disk.
#include "platform/WorkingFolder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace ovtest {

inline std::filesystem::path WorkingFolder()
{
    const auto probe = platform::NewWorkingFile("probe");
    if (probe.error)
        throw std::runtime_error("no working folder: " + probe.error.message());
    return std::filesystem::path(probe.path).parent_path();
}

// Empty but for the lock file that marks the folder as in use.
inline bool WorkingFolderIsEmpty()
{
    for (const auto& entry : std::filesystem::directory_iterator(WorkingFolder())) {
        if (entry.path().filename() != platform::WorkingFolderLockName)
            return false;
    }
    return true;
}

class UnusableWorkingFolder {
public:
    UnusableWorkingFolder()
        : m_folder(WorkingFolder())
        , m_aside(m_folder.string() + ".aside")
    {
        std::filesystem::rename(m_folder, m_aside);
        std::ofstream(m_folder) << "not a folder";
    }
    ~UnusableWorkingFolder()
    {
        std::error_code ignored;
        std::filesystem::remove(m_folder, ignored);
        std::filesystem::rename(m_aside, m_folder, ignored);
    }
    UnusableWorkingFolder(const UnusableWorkingFolder&) = delete;
    UnusableWorkingFolder& operator=(const UnusableWorkingFolder&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_aside;
};

} // namespace ovtest
