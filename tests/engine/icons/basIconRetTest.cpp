// Drawing a file's shell icon for the process list: sizes, clearing, and files
// whose icon comes from the installed provider.
#include "engine/icons/basIconRet.h"
#include "platform/icons/ShellIcons.h"
#include "tests/platform/icons/builder/IconImageBuilder.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

using ovtest::SandboxDrive;

namespace {

class DrawIcon : public testing::Test {
protected:
    DrawIcon()
    {
        drive.folder().write("tool.exe",
            ovtest::buildImageWithIcons(
                { ovtest::framedIcon(16, 24, 0x00FF00), ovtest::framedIcon(32, 24, 0x0000FF) }));
        drive.folder().write("notes.txt", std::string("text"));
    }
    // Resets the file-icon provider to empty after each test; the provider is process-wide, so one
    // installed by a test would otherwise reach the tests after it.
    ~DrawIcon() override { platform::SetFileIconProvider({}); }

    // Marks the canvas so that a clear shows.
    void smudge() { box.drawIcon(platform::IconImage { 1, 1, { 0x123456 }, { 0 }, false }, 31, 31); }

    // Holds tool.exe, whose image carries a 16-pixel and a 32-pixel icon, and notes.txt, which
    // carries none.
    SandboxDrive drive;
    // One 32x32 canvas shared by each draw in a test, so a later draw shows whether it cleared or
    // overwrote earlier pixels.
    platform::IconCanvas box { 32, 32 };
};

// A 16-pixel draw fills only the top-left 16x16, leaving (20,20) white; the 32-pixel draw then
// covers both probed points.
TEST_F(DrawIcon, DrawsTheIconOfTheAskedSize)
{
    basIconRet::DrawFileIcon(SandboxDrive::win("tool.exe"), box, 16);
    EXPECT_EQ(box.pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(box.pixel(20, 20), 0xFFFFFFu);
    basIconRet::DrawFileIcon(SandboxDrive::win("tool.exe"), box, 32);
    EXPECT_EQ(box.pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(box.pixel(20, 20), 0x0000FFu);
}

// No icon of size 24 exists, so the call only clears: the smudged corner (31,31) turns white too.
TEST_F(DrawIcon, OtherSizesOnlyClear)
{
    smudge();
    basIconRet::DrawFileIcon(SandboxDrive::win("tool.exe"), box, 24);
    EXPECT_EQ(box.pixel(5, 5), 0xFFFFFFu);
    EXPECT_EQ(box.pixel(31, 31), 0xFFFFFFu);
}

// Unlike DrawFileIcon, DrawShellIcon draws without clearing, so the smudge at (31,31) outside the
// 16x16 icon survives.
TEST_F(DrawIcon, ShellIconDrawsOverWhatIsThere)
{
    smudge();
    basIconRet::DrawShellIcon(SandboxDrive::win("tool.exe"), box, 16);
    EXPECT_EQ(box.pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(box.pixel(31, 31), 0x123456u);
}

// The provider gets the sandbox path behind the win name; its 16x16 image reaches (15,15) but not
// (16,16).
TEST_F(DrawIcon, OtherFilesTakeTheProvidersIcon)
{
    basIconRet::DrawFileIcon(SandboxDrive::win("notes.txt"), box, 16);
    EXPECT_EQ(box.pixel(5, 5), 0xFFFFFFu) << "no provider, no icon";

    std::filesystem::path asked;
    platform::SetFileIconProvider([&](const std::filesystem::path& file, int size) {
        asked = file;
        return std::optional(platform::IconImage { size, size,
            std::vector<std::uint32_t>(static_cast<std::size_t>(size * size), 0xABCDEF),
            std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), 0), false });
    });
    basIconRet::DrawFileIcon(SandboxDrive::win("notes.txt"), box, 16);
    EXPECT_EQ(asked, drive.folder().path() / "notes.txt");
    EXPECT_EQ(box.pixel(15, 15), 0xABCDEFu);
    EXPECT_EQ(box.pixel(16, 16), 0xFFFFFFu);
}

} // namespace
