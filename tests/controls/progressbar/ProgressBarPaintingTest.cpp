// Progress bar painting, read back from the painted picture: theme colours at the
// gradient starts, the border, where the bar ends, vertical bars, grey when disabled.
#include "controls/common/SystemColors.h"
#include "controls/progressbar/ProgressBar.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

OvColor Rgb(int r, int g, int b) { return static_cast<OvColor>(r | (g << 8) | (b << 16)); }

OvColor PixelAt(const ProgressBar& bar, int x, int y)
{
    QRgb pixel = bar.image().pixel(x, y);
    return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// A bar without text or rounded corners, so every pixel is gradient or border.
void Plain(ProgressBar& bar, int width, int height, U_Themes theme)
{
    bar.resize(width, height);
    bar.setTextStyle(U_TextStyles::PBNoneText);
    bar.setRoundedValue(0);
    bar.setTheme(theme);
}

struct ThemeCase {
    U_Themes theme;
    OvColor background2; // entry 4: start of the lower background half
    OvColor bar2; // entry 12: start of the lower bar half
    OvColor border; // entry 16
};

const ThemeCase Themes[] = {
    { U_Themes::IceOrange, Rgb(226, 215, 182), Rgb(203, 166, 57), Rgb(204, 168, 62) },
    { U_Themes::IceYellow, Rgb(222, 226, 182), Rgb(190, 203, 57), Rgb(192, 204, 62) },
    { U_Themes::IceGreen, Rgb(182, 226, 186), Rgb(57, 203, 70), Rgb(62, 204, 74) },
    { U_Themes::IceCyan, Rgb(182, 226, 222), Rgb(57, 203, 190), Rgb(62, 204, 192) },
    { U_Themes::IceBangel, Rgb(186, 182, 226), Rgb(70, 57, 203), Rgb(74, 62, 204) },
    { U_Themes::IcePurple, Rgb(226, 182, 222), Rgb(203, 57, 190), Rgb(204, 62, 192) },
    { U_Themes::IceRed, Rgb(226, 182, 182), Rgb(203, 57, 57), Rgb(204, 62, 62) },
    { U_Themes::IceBlue, Rgb(199, 230, 249), Rgb(63, 112, 233), Rgb(23, 139, 211) },
    { U_Themes::Vista, Rgb(179, 189, 179), Rgb(26, 228, 26), Rgb(188, 184, 188) },
};

} // namespace

TEST(ProgressBarPainting, ThemesInBothOrientations)
{
    enum Entry { Bar2, Background2, Border };
    struct Probe {
        int x, y;
        Entry entry;
    };
    struct Layout {
        U_OrientationsS orientation;
        int width, height;
        std::int32_t value;
        std::vector<Probe> probes;
    };
    const Layout layouts[] = {
        // 200 x 21 at 25 %: the halves split at row 10 (10.5 rounds to even), the bar
        // is 50 pixels long, the border runs round the outermost pixels 0, 0 to 199, 20.
        { U_OrientationsS::Horizontal, 200, 21, 25,
            { { 20, 10, Bar2 }, { 49, 10, Bar2 }, { 50, 10, Background2 }, { 150, 10, Background2 }, { 100, 0, Border },
                { 100, 20, Border }, { 0, 5, Border }, { 199, 5, Border }, { 199, 20, Border } } },
        // 20 x 100 at 50 %: the right half starts at column 10, the bar covers rows 0 to 49.
        { U_OrientationsS::Vertical, 20, 100, 50,
            { { 10, 1, Bar2 }, { 10, 49, Bar2 }, { 10, 50, Background2 }, { 10, 98, Background2 }, { 10, 99, Border },
                { 19, 30, Border } } },
    };
    for (const auto& c : Themes) {
        for (const auto& layout : layouts) {
            ProgressBar bar;
            Plain(bar, layout.width, layout.height, c.theme);
            bar.setOrientations(layout.orientation);
            bar.setValue(layout.value);
            for (const auto& probe : layout.probes) {
                const OvColor expected = probe.entry == Bar2 ? c.bar2
                    : probe.entry == Background2             ? c.background2
                                                             : c.border;
                EXPECT_EQ(PixelAt(bar, probe.x, probe.y), expected)
                    << "theme " << static_cast<int>(c.theme) << " orientation " << static_cast<int>(layout.orientation)
                    << " at " << probe.x << "," << probe.y;
            }
        }
    }
}

TEST(ProgressBarPainting, GradientRunsFromItsStartTowardsItsEnd)
{
    // IceBlue's upper bar half runs from 225,247,255 down to 67,208,255 over rows 0-9.
    ProgressBar bar;
    Plain(bar, 200, 21, U_Themes::IceBlue);
    bar.setValue(100);
    const OvColor second = PixelAt(bar, 100, 1);
    const OvColor last = PixelAt(bar, 100, 9);
    auto red = [](OvColor c) { return static_cast<int>(c & 0xff); };
    EXPECT_NEAR(red(second), 225 - (225 - 67) / 10, 1);
    EXPECT_NEAR(red(last), 67 + (225 - 67) / 10, 1);
    EXPECT_EQ(PixelAt(bar, 100, 1) >> 16, 255u); // blue stays at its end value
}

TEST(ProgressBarPainting, BarEdgeAtNoneHalfAndFull)
{
    const OvColor bar2 = Rgb(63, 112, 233), background2 = Rgb(199, 230, 249);
    struct Case {
        std::int32_t value;
        int x;
        OvColor expected;
    };
    // Row 10 starts the lower halves; column 199 is the border.
    const Case cases[] = { { 0, 1, background2 }, { 50, 99, bar2 }, { 50, 100, background2 }, { 100, 198, bar2 } };
    for (const auto& c : cases) {
        ProgressBar bar;
        Plain(bar, 200, 21, U_Themes::IceBlue);
        bar.setValue(c.value);
        EXPECT_EQ(PixelAt(bar, c.x, 10), c.expected) << "value " << c.value << " column " << c.x;
    }
}

TEST(ProgressBarPainting, MinTakesNoPartInTheRatio)
{
    // Min 20, Max 100, Value 20: one fifth full.
    ProgressBar bar;
    Plain(bar, 200, 21, U_Themes::IceBlue);
    bar.setMin(20);
    bar.setValue(20);
    EXPECT_EQ(PixelAt(bar, 39, 10), Rgb(63, 112, 233));
    EXPECT_EQ(PixelAt(bar, 40, 10), Rgb(199, 230, 249));
}

TEST(ProgressBarPainting, CustomeThemeFromBlackColours)
{
    ProgressBar bar;
    Plain(bar, 200, 21, U_Themes::Custome);
    bar.setValue(50);
    EXPECT_EQ(PixelAt(bar, 50, 10), Rgb(0, 0, 0)); // bar, lower half start: colour 1
    EXPECT_EQ(PixelAt(bar, 150, 10), Rgb(0, 0, 0)); // background, lower half start: colour 2
    EXPECT_EQ(PixelAt(bar, 100, 0), Rgb(0, 0, 0)); // border: colour 1
    // Upper halves run from 180 grey towards 50 grey.
    EXPECT_NEAR(static_cast<int>(PixelAt(bar, 150, 1) & 0xff), 180 - 13, 1);
    EXPECT_NEAR(static_cast<int>(PixelAt(bar, 50, 9) & 0xff), 50 + 13, 1);
}

TEST(ProgressBarPainting, CustomeThemeLightensAndSaturates)
{
    ProgressBar bar;
    Plain(bar, 200, 21, U_Themes::Custome);
    bar.setPBSCustomeColor1(Rgb(10, 100, 200));
    bar.setPBSCustomeColor2(Rgb(40, 0, 250));
    bar.setValue(50);
    EXPECT_EQ(PixelAt(bar, 50, 10), Rgb(10, 100, 200));
    EXPECT_EQ(PixelAt(bar, 150, 10), Rgb(40, 0, 250));
    EXPECT_EQ(PixelAt(bar, 100, 20), Rgb(10, 100, 200));
    // The upper background half starts at colour 2 lightened by 180, each channel at most 255.
    const OvColor upper = PixelAt(bar, 150, 1);
    EXPECT_NEAR(static_cast<int>(upper & 0xff), 220 - (220 - 90) / 10, 1);
    EXPECT_EQ(upper >> 16, 255u);
}

TEST(ProgressBarPainting, DisabledPaintsGrey)
{
    ProgressBar bar;
    Plain(bar, 200, 21, U_Themes::IceBlue);
    bar.setValue(25);
    bar.setEnabled(false);
    // 23,139,211: 23 + 139 + 212 (blue is the rounded quotient 211.54) over 3 is 124.67.
    EXPECT_EQ(PixelAt(bar, 100, 0), Rgb(125, 125, 125));
    for (auto [x, y] : { std::pair { 20, 10 }, { 150, 10 }, { 150, 3 } }) {
        const OvColor c = PixelAt(bar, x, y);
        EXPECT_EQ(c & 0xff, (c >> 8) & 0xff);
        EXPECT_EQ(c & 0xff, c >> 16);
    }
}

TEST(ProgressBarPainting, UnknownThemeKeepsThePreviousColoursAndUnknownOrientationDrawsNoBar)
{
    ProgressBar bar;
    Plain(bar, 200, 21, U_Themes::IceGreen);
    bar.setValue(25);
    bar.setTheme(U_Themes { 42 });
    EXPECT_EQ(PixelAt(bar, 20, 10), Rgb(57, 203, 70));
    EXPECT_EQ(PixelAt(bar, 100, 0), Rgb(62, 204, 74));

    bar.setOrientations(U_OrientationsS { 3 });
    // Cleared to the button face inside, border still drawn.
    EXPECT_EQ(PixelAt(bar, 20, 10), SystemColors::ClassicButtonFace);
    EXPECT_EQ(PixelAt(bar, 100, 0), Rgb(62, 204, 74));
}

TEST(ProgressBarPainting, RoundedCornersCutTheWindowRegion)
{
    ProgressBar bar;
    bar.resize(200, 21);
    bar.setRoundedValue(10);
    EXPECT_FALSE(bar.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(bar.mask().contains(QPoint(100, 0)));
    EXPECT_TRUE(bar.mask().contains(QPoint(100, 10)));
    bar.setRoundedValue(0);
    EXPECT_TRUE(bar.mask().contains(QPoint(0, 0)));
}
