// Progress bar text: what each text style shows, where the alignment puts it and
// which copies each effect prints.
#include "controls/progressbar/ProgressBar.h"
#include "controls/progressbar/ProgressBarPainter.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Builds properties for a direct call to the painter's text function, with no widget. The text is
// always "0%", so the CustomText case can only pass if that style returns the stored text
// unchanged rather than computing a percentage.
ProgressBarProperties Properties(U_TextStyles style, std::int32_t value, std::int32_t max)
{
    ProgressBarProperties p;
    p.textStyle = style;
    p.value = value;
    p.max = max;
    p.text = QStringLiteral("0%");
    return p;
}

// Bounding box of the pixels in one colour.
QRect PixelsOf(const QImage& image, QRgb colour)
{
    // A default QRect is empty, so a colour that never occurs gives an empty box, which the tests
    // read as "not drawn".
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is masked off on both sides, so only red, green and blue must match.
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A large bar whose gradients hold no pure grey, red or black: the custom theme in green.
void TextBar(ProgressBar& bar)
{
    // The bar is made large so that each third of its width and height holds enough pixels for the
    // alignment test to tell left, centre and right apart.
    bar.resize(300, 90);
    bar.setTheme(U_Themes::Custome);
    // Both gradient ends are set to the same green, so no bar pixel can equal the black, red or
    // grey that the tests search for.
    bar.setPBSCustomeColor1(0x006000);
    bar.setPBSCustomeColor2(0x006000);
    bar.setValue(0);
    bar.setTextStyle(U_TextStyles::CustomText);
    bar.setText(QStringLiteral("HMWX"));
    // Colours are given with red in the low byte: 0x0000FF is looked for later as qRgb(255, 0, 0).
    bar.setTextForeColor(0x000000);
    bar.setTextEffectColor(0x0000FF); // red
}

} // namespace

TEST(ProgressBarText, TextOfEachStyle)
{
    struct Case {
        U_TextStyles style;
        std::int32_t value, max;
        std::optional<QString> text;
    };
    // The percentage cases show the number format. 1/3 gives 33.3333333333333, which is fifteen
    // significant digits. 1/8 ends as soon as its digits run out. 1 of 2147483647 switches to
    // exponent form. A max of 0 gives "0%" instead of dividing by zero.
    const Case cases[] = {
        { U_TextStyles::PBValue, 50, 100, QStringLiteral("50") },
        { U_TextStyles::PBPercentage, 50, 100, QStringLiteral("50%") },
        { U_TextStyles::PBPercentage, 1, 3, QStringLiteral("33.3333333333333%") },
        { U_TextStyles::PBPercentage, 1, 8, QStringLiteral("12.5%") },
        { U_TextStyles::PBPercentage, 1, 2147483647, QStringLiteral("4.6566128752458E-08%") },
        { U_TextStyles::PBPercentage, 0, 0, QStringLiteral("0%") }, // before Max is set
        { U_TextStyles::CustomText, 50, 100, QStringLiteral("0%") },
        { U_TextStyles::PBNoneText, 50, 100, std::nullopt },
        { U_TextStyles { 0 }, 50, 100, std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgressBarPainter::BarText(Properties(c.style, c.value, c.max)), c.text)
            << static_cast<int>(c.style) << " " << c.value << "/" << c.max;
    }
}

TEST(ProgressBarText, PercentageUsesTheLocaleDecimalSeparator)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto text = ProgressBarPainter::BarText(Properties(U_TextStyles::PBPercentage, 1, 3));
    // The default locale is restored before the check, so a failing expectation cannot leave the
    // German locale in place for later tests.
    QLocale::setDefault(before);
    EXPECT_EQ(text, QStringLiteral("33,3333333333333%"));
}

TEST(ProgressBarText, AlignmentPlacesTheText)
{
    struct Case {
        U_TextAlignments alignment;
        // Each position is one third of the bar: the third that holds the centre of the text's
        // box.
        int column; // 0 left, 1 centre, 2 right
        int row; // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = { { U_TextAlignments::LeftTop, 0, 0 }, { U_TextAlignments::CenterMiddle, 1, 1 },
        { U_TextAlignments::RightBottom, 2, 2 }, { U_TextAlignments::LeftBottom, 0, 2 },
        { U_TextAlignments::RightTop, 2, 0 } };
    for (const auto& c : cases) {
        ProgressBar bar;
        TextBar(bar);
        bar.setTextEffect(U_TextEffects::Normal);
        bar.setTextAlignment(c.alignment);
        // With the Normal effect, only the text itself is drawn in black, so the box of black
        // pixels is the text's box.
        const QRect text = PixelsOf(bar.image(), qRgb(0, 0, 0));
        ASSERT_FALSE(text.isEmpty()) << static_cast<int>(c.alignment);
        // Integer thirds: with a 300-pixel width, a centre at x 150 gives 150*3/300 = 1, the
        // centre column. A centre at x 40 gives 0.
        EXPECT_EQ(text.center().x() * 3 / bar.width(), c.column) << static_cast<int>(c.alignment);
        EXPECT_EQ(text.center().y() * 3 / bar.height(), c.row) << static_cast<int>(c.alignment);
        if (c.column == 0) {
            // Left-aligned text must start within a few pixels of the edge: not touching it, and
            // not pushed far in.
            EXPECT_GE(text.left(), 1);
            EXPECT_LE(text.left(), 4);
        }
    }
}

TEST(ProgressBarText, EffectsPrintTheirCopies)
{
    struct Case {
        U_TextEffects effect;
        bool effectColour; // red copies
        bool grey; // 128 grey copy
        bool text;
    };
    // Embossed and Engraved draw both a red copy and a mid-grey copy beside the black text.
    // Outline and Shadow draw only red copies. Effect values 0 and 6 draw nothing, not even the
    // text.
    const Case cases[] = {
        { U_TextEffects::Normal, false, false, true },
        { U_TextEffects::Embossed, true, true, true },
        { U_TextEffects::Engraved, true, true, true },
        { U_TextEffects::Outline, true, false, true },
        { U_TextEffects::Shadow, true, false, true },
        { U_TextEffects { 0 }, false, false, false },
        { U_TextEffects { 6 }, false, false, false },
    };
    for (const auto& c : cases) {
        ProgressBar bar;
        TextBar(bar);
        bar.setTextEffect(c.effect);
        const int which = static_cast<int>(c.effect);
        // Each colour is judged only by whether any pixel of it exists anywhere in the bar.
        EXPECT_EQ(!PixelsOf(bar.image(), qRgb(255, 0, 0)).isEmpty(), c.effectColour) << which;
        EXPECT_EQ(!PixelsOf(bar.image(), qRgb(128, 128, 128)).isEmpty(), c.grey) << which;
        EXPECT_EQ(!PixelsOf(bar.image(), qRgb(0, 0, 0)).isEmpty(), c.text) << which;
    }
}

TEST(ProgressBarText, ShadowLiesOneDownAndRight)
{
    ProgressBar bar;
    TextBar(bar);
    bar.setTextEffect(U_TextEffects::Shadow);
    // Under Shadow, the red copy shows only where the black text does not cover it, so its box is
    // compared by its bottom-right corner, which sticks out past the text.
    const QRect shadow = PixelsOf(bar.image(), qRgb(255, 0, 0));
    bar.setTextEffect(U_TextEffects::Normal);
    const QRect text = PixelsOf(bar.image(), qRgb(0, 0, 0));
    // One pixel further right and one further down than the plain text's corner.
    EXPECT_EQ(shadow.bottomRight(), text.bottomRight() + QPoint(1, 1));
}

TEST(ProgressBarText, DisabledGreysBothTextColours)
{
    ProgressBar bar;
    TextBar(bar);
    // Red is (255, 0, 0), and the mean of its channels is 255/3 = 85. Blue gives the same 85, so
    // both the text and its shadow must come out as the one grey 85.
    bar.setTextForeColor(0x0000FF); // red: grey level 85
    bar.setTextEffectColor(0xFF0000); // blue: grey level 85
    bar.setTextEffect(U_TextEffects::Shadow);
    bar.setEnabled(false);
    const QImage withText = bar.image();
    // The same disabled bar with no text gives the background. Every pixel that differs from it
    // belongs to the text or its shadow.
    bar.setTextStyle(U_TextStyles::PBNoneText);
    const QImage without = bar.image();
    int textPixels = 0;
    for (int y = 0; y < withText.height(); ++y) {
        for (int x = 0; x < withText.width(); ++x) {
            if (withText.pixel(x, y) == without.pixel(x, y))
                continue;
            ++textPixels;
            EXPECT_EQ(withText.pixel(x, y) & 0xffffff, qRgb(85, 85, 85) & 0xffffff) << x << "," << y;
        }
    }
    // At least one pixel must differ, or the loop above would have checked nothing.
    EXPECT_GT(textPixels, 0);
}
