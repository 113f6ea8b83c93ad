// DOS attributes on Linux: FAT volumes through their attribute ioctl, other file systems
// through the user.DOSATTRIB extended attribute in its "0x%x" text form; read-only also
// shows in the write bits of files.
#include "platform/Attributes.h"

#include "platform/PathMapping.h"

#include <cstdio>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

    constexpr const char* DosAttributeName = "user.DOSATTRIB";
    constexpr std::uint32_t StoredAttributes = AttributeReadOnly | AttributeHidden | AttributeSystem | AttributeArchive;
    constexpr mode_t AllWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

    bool onFatVolume(const std::filesystem::path& path)
    {
        struct statfs info { };
        return ::statfs(path.c_str(), &info) == 0 && info.f_type == MSDOS_SUPER_MAGIC;
    }

    class FatAttributeFile {
    public:
        explicit FatAttributeFile(const std::filesystem::path& path)
            : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
        {
        }
        ~FatAttributeFile()
        {
            if (m_fd >= 0)
                ::close(m_fd);
        }
        FatAttributeFile(const FatAttributeFile&) = delete;
        FatAttributeFile& operator=(const FatAttributeFile&) = delete;

        std::optional<std::uint32_t> get() const
        {
            __u32 value = 0;
            if (m_fd < 0 || ::ioctl(m_fd, FAT_IOCTL_GET_ATTRIBUTES, &value) != 0)
                return std::nullopt;
            return value;
        }
        bool set(std::uint32_t attributes) const
        {
            __u32 value = attributes;
            return m_fd >= 0 && ::ioctl(m_fd, FAT_IOCTL_SET_ATTRIBUTES, &value) == 0;
        }

    private:
        int m_fd;
    };

    std::uint32_t storedAttributes(const std::filesystem::path& path)
    {
        if (onFatVolume(path))
            return FatAttributeFile(path).get().value_or(0) & StoredAttributes;
        // File servers may keep a binary record after the text and its NUL; only the text counts.
        char text[64] = {};
        const auto length = ::getxattr(path.c_str(), DosAttributeName, text, sizeof text - 1);
        if (length <= 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
            return 0;
        unsigned value = 0;
        if (std::sscanf(text + 2, "%x", &value) != 1)
            return 0;
        return value & StoredAttributes;
    }

    void storeAttributes(const std::filesystem::path& path, std::uint32_t attributes, bool isFolder)
    {
        if (onFatVolume(path)) {
            FatAttributeFile(path).set(attributes | (isFolder ? AttributeDirectory : 0));
            return;
        }
        // Without extended attribute support only the read-only mark survives, in the write bits.
        if (attributes == 0) {
            ::removexattr(path.c_str(), DosAttributeName);
            return;
        }
        char text[16];
        const int length = std::snprintf(text, sizeof text, "0x%x", attributes);
        ::setxattr(path.c_str(), DosAttributeName, text, static_cast<std::size_t>(length), 0);
    }

} // namespace

std::optional<std::uint32_t> AttributesOfLinuxPath(const std::filesystem::path& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    const bool isFolder = S_ISDIR(info.st_mode);
    std::uint32_t attributes = storedAttributes(path);
    if (isFolder)
        attributes |= AttributeDirectory;
    else if ((info.st_mode & AllWriteBits) == 0)
        attributes |= AttributeReadOnly;
    return attributes == 0 ? AttributeNormal : attributes;
}

bool SetAttributesOfLinuxPath(const std::filesystem::path& path, std::uint32_t attributes)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return false;
    const bool isFolder = S_ISDIR(info.st_mode);
    const std::uint32_t stored = attributes & StoredAttributes;
    const bool readOnly = (stored & AttributeReadOnly) != 0;
    // A read-only folder still takes new files on Windows, so folders keep their write bits.
    // The order matters: a file without write bits may refuse a new extended attribute.
    if (!isFolder && !readOnly && (info.st_mode & S_IWUSR) == 0 && ::chmod(path.c_str(), info.st_mode | S_IWUSR) != 0)
        return false;
    storeAttributes(path, stored, isFolder);
    if (!isFolder && readOnly && ::chmod(path.c_str(), info.st_mode & ~AllWriteBits) != 0)
        return false;
    return true;
}

std::uint32_t GetAttributes(const std::string& winPath)
{
    const auto path = LinuxPathOf(winPath);
    return path ? AttributesOfLinuxPath(*path).value_or(InvalidAttributes) : InvalidAttributes;
}

bool SetAttributes(const std::string& winPath, std::uint32_t attributes)
{
    const auto path = LinuxPathOf(winPath);
    return path && SetAttributesOfLinuxPath(*path, attributes);
}

} // namespace platform
