// Pseudo file systems told apart by the type statfs gives, and devtmpfs by its mount.
#include "platform/PseudoFileSystem.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <linux/magic.h>
#include <string>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

    // Compared with statfs's f_type through PseudoTypes, the same way as the header's constants.
    constexpr std::uint32_t ConfigfsMagic = 0x62656570;
    constexpr std::uint32_t FusectlMagic = 0x65735543;
    constexpr std::uint32_t MqueueMagic = 0x19800202;

    // OnPseudoFileSystem searches this in order. TMPFS_MAGIC is left out because that type alone
    // cannot tell devtmpfs from tmpfs, so it goes to isDeviceTree instead.
    constexpr std::array<std::uint32_t, 21> PseudoTypes { PROC_SUPER_MAGIC, SYSFS_MAGIC, CGROUP_SUPER_MAGIC,
        CGROUP2_SUPER_MAGIC, DEBUGFS_MAGIC, TRACEFS_MAGIC, SECURITYFS_MAGIC, PSTOREFS_MAGIC, BPF_FS_MAGIC,
        ConfigfsMagic, FusectlMagic, MqueueMagic, DEVPTS_SUPER_MAGIC, HUGETLBFS_MAGIC, BINFMTFS_MAGIC,
        EFIVARFS_MAGIC, AUTOFS_SUPER_MAGIC, SELINUX_MAGIC, SMACK_MAGIC, NSFS_MAGIC, RDTGROUP_SUPER_MAGIC };

    // devtmpfs gives the type of tmpfs, which /tmp also has: only its mount tells it apart.
    bool isDeviceTree(std::uint64_t device)
    {
        // The file is read whole on each call. If it cannot be opened the text is empty, no line
        // matches, and the folder is not taken for devtmpfs.
        std::ifstream file("/proc/self/mountinfo");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The view MountedTypeOf returns points into text, which lives until this comparison ends.
        return MountedTypeOf(text, ::major(device), ::minor(device)) == "devtmpfs";
    }

    // Field index of a line split at single spaces, counting from 0: field("36 35 98:0 / /", 2)
    // gives "98:0". A line with too few spaces gives empty.
    std::string_view field(std::string_view line, std::size_t index)
    {
        for (; index > 0; --index) {
            const auto space = line.find(' ');
            if (space == std::string_view::npos)
                return {};
            line.remove_prefix(space + 1);
        }
        return line.substr(0, line.find(' '));
    }

    // True only when text is digits, a colon and digits with nothing left over, and both numbers
    // match: "8:1" names major 8, minor 1, while "8:1x", "8:" or text without a colon do not.
    bool namesDevice(std::string_view text, std::uint32_t major, std::uint32_t minor)
    {
        const auto colon = text.find(':');
        if (colon == std::string_view::npos)
            return false;
        std::uint32_t givenMajor = 0;
        std::uint32_t givenMinor = 0;
        const auto majorEnd = text.data() + colon;
        const auto end = text.data() + text.size();
        const auto first = std::from_chars(text.data(), majorEnd, givenMajor);
        const auto second = std::from_chars(majorEnd + 1, end, givenMinor);
        return first.ptr == majorEnd && first.ec == std::errc() && second.ptr == end && second.ec == std::errc()
            && givenMajor == major && givenMinor == minor;
    }

} // namespace

bool OnPseudoFileSystem(int folder, std::uint64_t device)
{
    struct statfs info { };
    // A folder whose file system cannot be queried counts as not pseudo.
    if (::fstatfs(folder, &info) != 0)
        return false;
    const auto type = static_cast<std::uint32_t>(info.f_type);
    if (type == TMPFS_MAGIC)
        return isDeviceTree(device);
    return std::find(PseudoTypes.begin(), PseudoTypes.end(), type) != PseudoTypes.end();
}

// A line: mount id, parent id, major:minor, root, mount point, options, optional fields
// ended by "-", then the file system type.
std::string_view MountedTypeOf(std::string_view mountinfo, std::uint32_t major, std::uint32_t minor)
{
    while (!mountinfo.empty()) {
        // A last line without a newline runs to the end of the text, and the removal below never
        // goes past the end.
        const auto lineEnd = std::min(mountinfo.find('\n'), mountinfo.size());
        const std::string_view line = mountinfo.substr(0, lineEnd);
        mountinfo.remove_prefix(std::min(lineEnd + 1, mountinfo.size()));
        if (!namesDevice(field(line, 2), major, minor))
            continue;
        // The optional fields before " - " vary in number, so the type is read after that
        // separator rather than by position: "... shared:1 - devtmpfs udev rw" gives "devtmpfs".
        const auto separator = line.find(" - ");
        if (separator != std::string_view::npos)
            return field(line.substr(separator + 3), 0);
    }
    return {};
}

} // namespace platform
