// DOS attributes: what is set reads back, read-only shows in the write bits, 0 clears all.
#include "platform/Attributes.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

using namespace platform;

namespace {

mode_t modeOf(const std::filesystem::path& path)
{
    struct stat info { };
    ::stat(path.c_str(), &info);
    return info.st_mode;
}

} // namespace

TEST(Attributes, SetReadOnlyHiddenReadsBackAndClearsWriteBits)
{
    ovtest::SandboxDrive sandbox;
    const auto file = sandbox.folder().write("a.txt", "x");
    EXPECT_EQ(GetAttributes(sandbox.win("A.TXT")), AttributeNormal);

    ASSERT_TRUE(SetAttributes(sandbox.win("a.txt"), AttributeReadOnly | AttributeHidden | AttributeSystem));
    EXPECT_EQ(modeOf(file) & 0222, 0u);
    const auto attributes = GetAttributes(sandbox.win("a.txt"));
    EXPECT_TRUE(attributes & AttributeReadOnly);
    // Hidden and system need extended attributes, which a temporary folder may lack.
    if (::getxattr(file.c_str(), "user.DOSATTRIB", nullptr, 0) > 0) {
        EXPECT_EQ(attributes, AttributeReadOnly | AttributeHidden | AttributeSystem);
    }

    ASSERT_TRUE(SetAttributes(sandbox.win("a.txt"), 0));
    EXPECT_EQ(GetAttributes(sandbox.win("a.txt")), AttributeNormal);
    EXPECT_NE(modeOf(file) & S_IWUSR, 0u);
}

TEST(Attributes, WriteBitsAloneMakeAFileReadOnly)
{
    ovtest::SandboxDrive sandbox;
    const auto file = sandbox.folder().write("locked", "x");
    ::chmod(file.c_str(), 0444);
    EXPECT_EQ(GetAttributes(sandbox.win("locked")), AttributeReadOnly);
}

TEST(Attributes, FoldersAndMissingPaths)
{
    ovtest::SandboxDrive sandbox;
    const auto folder = sandbox.folder().makeFolder("dir");
    EXPECT_EQ(GetAttributes(sandbox.win("dir")), AttributeDirectory);
    // A read-only folder still takes new files, as on Windows.
    EXPECT_TRUE(SetAttributes(sandbox.win("dir"), AttributeReadOnly));
    EXPECT_NE(modeOf(folder) & S_IWUSR, 0u);
    EXPECT_EQ(GetAttributes(sandbox.win("missing")), InvalidAttributes);
    EXPECT_FALSE(SetAttributes(sandbox.win("missing"), 0));
}
