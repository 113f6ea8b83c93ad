// Reading the first icon of executable images: size and depth choice, pixel
// formats, masks, scaling, and images without usable icons.
#include "platform/icons/IconResourceReader.h"
#include "tests/platform/icons/builder/IconImageBuilder.h"

#include <gtest/gtest.h>

using ovtest::buildImageWithIcons;
using ovtest::framedIcon;
using ovtest::TestIcon;

namespace {

TEST(IconResourceReader, PicksTheImageOfTheAskedSize)
{
    // Both sizes sit in one group with the 32-pixel image listed first, so only choosing by size
    // puts green in the 16-pixel result.
    const auto image = buildImageWithIcons({ framedIcon(32, 24, 0x0000FF), framedIcon(16, 24, 0x00FF00) });
    const auto small = platform::ReadFirstIcon(image, 16);
    const auto large = platform::ReadFirstIcon(image, 32);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->width, 16);
    // Index 5 * 16 + 5 is row 5, column 5, well inside the one-pixel frame, so it holds the fill
    // colour rather than the frame's black.
    EXPECT_EQ(small->color[5 * 16 + 5], 0x00FF00u);
    EXPECT_EQ(large->width, 32);
    EXPECT_EQ(large->color[5 * 32 + 5], 0x0000FFu);
    // Frame transparent, inside opaque.
    EXPECT_EQ(small->mask[0], 1);
    EXPECT_EQ(small->mask[15 * 16 + 15], 1);
    EXPECT_EQ(small->mask[1 * 16 + 1], 0);
}

TEST(IconResourceReader, PrefersTheDeepestImageOfTheRightSize)
{
    // Both images are 16 pixels and the 4-bit one comes first, so getting the 32-bit colour with
    // its 0xFF alpha byte shows that depth decides between equal sizes.
    const auto image = buildImageWithIcons({ framedIcon(16, 4, 0xFF0000), framedIcon(16, 32, 0xFF123456) });
    const auto icon = platform::ReadFirstIcon(image, 16);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->hasAlpha);
    EXPECT_EQ(icon->color[8 * 16 + 8], 0xFF123456u);
}

TEST(IconResourceReader, DecodesAPaletteImageRowByRow)
{
    TestIcon icon;
    icon.size = 16;
    icon.bits = 4;
    // The top eight rows alternate green and red by column and the bottom eight are blue, three
    // palette colours; the decoded rows must come back top row first.
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 16; ++x)
            icon.pixels.push_back(y < 8 ? (x % 2 ? 0xFF0000 : 0x00FF00) : 0x0000FF);
    const auto read = platform::ReadFirstIcon(buildImageWithIcons({ icon }), 16);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->color, icon.pixels);
    EXPECT_FALSE(read->hasAlpha);
}

TEST(IconResourceReader, StretchesTheNearestSizeWhenNoneFits)
{
    TestIcon big = framedIcon(32, 24, 0x808080);
    big.pixels[2 * 32 + 2] = 0xABCDEF; // lands on small (1,1)
    // Only a 32-pixel image exists for a 16-pixel request; result pixel (3,3) comes from inside
    // the grey fill and mask[0] from the transparent frame corner.
    const auto icon = platform::ReadFirstIcon(buildImageWithIcons({ big }), 16);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 16);
    EXPECT_EQ(icon->height, 16);
    EXPECT_EQ(icon->color[1 * 16 + 1], 0xABCDEFu);
    EXPECT_EQ(icon->color[3 * 16 + 3], 0x808080u);
    EXPECT_EQ(icon->mask[0], 1);
}

TEST(IconResourceReader, NoIconWhereThereIsNone)
{
    EXPECT_FALSE(platform::ReadFirstIcon(buildImageWithIcons({}), 16));
    const std::vector<std::uint8_t> text(600, 'A');
    // 600 bytes of 'A' carry no executable header, and an empty span has no bytes at all; both
    // give no icon.
    EXPECT_FALSE(platform::ReadFirstIcon(text, 16));
    EXPECT_FALSE(platform::ReadFirstIcon({}, 16));
}

TEST(IconResourceReader, DamagedImagesGiveNoIconAndNoOverrun)
{
    const auto full = buildImageWithIcons({ framedIcon(16, 24, 0x00FF00) });
    // Cut anywhere: the reader stops at the missing bytes.
    for (std::size_t size = 0; size < full.size(); size += 7) {
        // Lengths run 0, 7, 14 and so on below the full size; the result is ignored, since the
        // call only has to return without reading past the cut.
        const std::span<const std::uint8_t> cut(full.data(), size);
        (void)platform::ReadFirstIcon(cut, 16);
    }
    // Every single byte of the headers and directories flipped.
    for (std::size_t at = 0; at < 0x400 + 0x120; ++at) {
        // The section starts at file offset 0x400; with one icon its directories and two data
        // entries fill its first 0xA0 bytes, so 0x120 also reaches into the bitmap.
        auto bad = full;
        bad[at] ^= 0xFF;
        (void)platform::ReadFirstIcon(bad, 16);
    }
    // The first data entry sits at section offset 0x80, after 32 + 24 + 24 + 48 bytes of
    // directories; byte 6 is the third byte of its size, so 0x01 there adds 0x10000.
    auto lying = full;
    lying[0x400 + 0x80 + 6] = 0x01; // the icon's data entry: its size now runs past the section
    EXPECT_FALSE(platform::ReadFirstIcon(lying, 16));
}

} // namespace
