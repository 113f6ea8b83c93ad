#pragma once
// A small tmpfs mounted on a folder for the length of a test, to give a file system that
// fills up or turns read-only. Only root may mount; elsewhere `mounted()` is false and
// the test skips itself with `skipReason()`.
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace ovtest {

class TmpfsMount {
public:
    TmpfsMount(const std::filesystem::path& folder, std::size_t bytes)
        : m_folder(folder)
    {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }
    static const char* skipReason() { return "mounting a tmpfs needs root (CI runs as root)"; }

    bool remountReadOnly() const
    {
        return ::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
};

} // namespace ovtest
