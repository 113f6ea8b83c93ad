// A file's icon at the size asked for by the call, and its names.
#include "tools/process-manager/clsGetIcon.h"
#include "platform/icons/ShellIcons.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

namespace {

class GetIcon : public ::testing::Test {
protected:
    ovtest::SandboxDrive drive;
    std::vector<int> sizes;
    GetIcon()
    {
        platform::SetFileIconProvider([this](const std::filesystem::path&, int size) {
            sizes.push_back(size);
            const auto pixels = static_cast<std::size_t>(size * size);
            std::vector<std::uint8_t> mask(pixels, 0);
            mask[0] = 1; // the top-left pixel lets what lies underneath through
            return std::optional(
                platform::IconImage { size, size, std::vector<std::uint32_t>(pixels, 0x123456), mask, false });
        });
    }
    ~GetIcon() override { platform::SetFileIconProvider({}); }
};

TEST_F(GetIcon, TheCallsIconTypeChoosesTheSizeWhateverTheObjectHolds)
{
    const auto file = drive.write("notes.txt", "text");
    clsGetIcon icons;
    icons.IconType = 0;
    const QImage small = icons.Icon(file, 1);
    ASSERT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(small.pixel(5, 5), 0xFF123456u);
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
    icons.IconType = 1;
    EXPECT_EQ(icons.Icon(file, 0).size(), QSize(32, 32));
    icons.File = file;
    EXPECT_EQ(icons.Icon().size(), QSize(16, 16));
    EXPECT_EQ(sizes, (std::vector<int> { 16, 32, 16 }));
}

TEST_F(GetIcon, AMissingFileHasNoIconAndNoNames)
{
    clsGetIcon icons;
    EXPECT_TRUE(icons.Icon(ovtest::SandboxDrive::win("missing.txt"), 1).isNull());
    EXPECT_TRUE(icons.DisplayName(ovtest::SandboxDrive::win("missing.txt")).isEmpty());
    EXPECT_TRUE(icons.TypeName(ovtest::SandboxDrive::win("missing.txt")).isEmpty());
    const auto file = drive.write("dir\\notes.txt", "text");
    EXPECT_EQ(icons.DisplayName(file), "notes.txt");
    EXPECT_FALSE(icons.TypeName(file).isEmpty());
}

} // namespace
