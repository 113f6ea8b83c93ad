/*
 * Checks that a mount's file-system type is taken from the mountinfo line whose third field
 * matches the given major and minor numbers. The type is read as the first field after the "-"
 * separator, however many optional fields come before it.
 */
#include "platform/PseudoFileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// /proc/self/mountinfo lines as the kernel writes them, optional fields and all.
TEST(PseudoFileSystem, MountedTypeIsReadFromTheLineOfTheDevice)
{
    const std::string mountinfo = "22 1 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw,size=4k\n"
                                  "24 22 0:21 / /dev/shm rw - tmpfs tmpfs rw\n"
                                  "30 1 259:1 / / rw shared:1 master:3 - ext4 /dev/vda1 rw\n"
                                  "31 1 0:50 / /tmp rw - tmpfs";
    EXPECT_EQ(platform::MountedTypeOf(mountinfo, 0, 5), "devtmpfs");
    EXPECT_EQ(platform::MountedTypeOf(mountinfo, 0, 21), "tmpfs");
    EXPECT_EQ(platform::MountedTypeOf(mountinfo, 259, 1), "ext4");
    EXPECT_EQ(platform::MountedTypeOf(mountinfo, 0, 50), "tmpfs");
    // Minor 2 appears only in "shared:2", which is not a device field.
    EXPECT_EQ(platform::MountedTypeOf(mountinfo, 0, 2), "");
    EXPECT_EQ(platform::MountedTypeOf(mountinfo, 25, 9), "");
    // A line with no separator names no type.
    EXPECT_EQ(platform::MountedTypeOf("1 2 0:5 / /x rw", 0, 5), "");
}

} // namespace
