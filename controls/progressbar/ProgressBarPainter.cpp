// Progress bar painting: two gradient halves for the background, two for the bar,
// a rounded border and the text.
#include "controls/progressbar/ProgressBarPainter.h"

#include "controls/common/Rounding.h"
#include "controls/common/SystemColors.h"
#include "controls/progressbar/ColorMath.h"
#include "controls/progressbar/Gradients.h"

#include <QLocale>
#include <cstdio>

namespace ProgressBarPainter {

namespace {

    using Rounding::RoundHalfEven;

    // Second colour of the Embossed and Engraved effects, the same whatever TextEffectColor is.
    constexpr OvColor EffectGrey = 0x808080;

    // Up to 15 significant digits, an exponent only for very small or large values,
    // and the locale's decimal separator.
    QString NumberText(double value)
    {
        char buffer[40];
        // Forty bytes are more than %.15G needs for any double: a sign, 15 digits, a point and an
        // exponent. For example, Value 1 of Max 3 gives 33.3333333333333, with a comma in place of
        // the point in a locale that uses one.
        std::snprintf(buffer, sizeof buffer, "%.15G", value);
        return QString::fromLatin1(buffer).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }

    // Paints two gradient halves of the background and, when Value is at least 1, two halves of
    // the bar; the table's even entries 0 to 14 give the start and end colours, background first.
    void PaintPieces(PaintSurface& surface, const ProgressBarProperties& properties, const ThemeColorTable& colours)
    {
        const std::int32_t sw = surface.width();
        const std::int32_t sh = surface.height();
        const double ratio = Ratio(properties);
        const bool withBar = properties.value >= 1;
        using Gradients::GradientTwoColour;
        if (properties.orientations == U_OrientationsS::Horizontal) {
            // Bar length in pixels from the percentage: Width 295 at Value 50 of 100 gives 147.5,
            // which rounds half to even to 148; with Height 20 the halves split at 10.
            const std::int32_t length = RoundHalfEven(sw * ratio / 100.0);
            const std::int32_t h2 = RoundHalfEven(sh / 2.0);
            const auto down = GRADIENT_DIRECT::TopToBottom;
            GradientTwoColour(surface, down, colours[0], colours[2], 0, 0, sw, h2);
            GradientTwoColour(surface, down, colours[4], colours[6], 0, h2, sw, sh);
            if (withBar) {
                GradientTwoColour(surface, down, colours[8], colours[10], 0, 0, length, h2);
                GradientTwoColour(surface, down, colours[12], colours[14], 0, h2, length, sh);
            }
        } else if (properties.orientations == U_OrientationsS::Vertical) {
            // The vertical bar grows down from the top edge in left and right halves; an
            // orientation that is neither member leaves only the cleared background.
            const std::int32_t length = RoundHalfEven(sh * ratio / 100.0);
            const std::int32_t w2 = RoundHalfEven(sw / 2.0);
            const auto across = GRADIENT_DIRECT::LeftToRight;
            GradientTwoColour(surface, across, colours[0], colours[2], 0, 0, w2, sh);
            GradientTwoColour(surface, across, colours[4], colours[6], w2, 0, sw, sh);
            if (withBar) {
                GradientTwoColour(surface, across, colours[8], colours[10], 0, 0, w2, length);
                GradientTwoColour(surface, across, colours[12], colours[14], w2, 0, sw, length);
            }
        }
    }

} // namespace

// Percentage of Value against Max alone, without subtracting Min: Value 50 with Min 40 and Max 60
// gives 83.33. Max 0 gives 0 instead of dividing by zero.
double Ratio(const ProgressBarProperties& properties)
{
    if (properties.max == 0)
        return 0.0;
    return 100.0 * properties.value / properties.max;
}

std::optional<QString> BarText(const ProgressBarProperties& properties)
{
    // PBNoneText and any unknown number give no text, and then nothing is drawn.
    switch (properties.textStyle) {
    case U_TextStyles::PBValue:
        return QString::number(properties.value);
    case U_TextStyles::PBPercentage:
        return NumberText(Ratio(properties)) + QLatin1Char('%');
    case U_TextStyles::CustomText:
        return properties.text;
    default:
        return std::nullopt;
    }
}

void Redraw(PaintSurface& surface, const ProgressBarProperties& properties, ThemeColorTable& themeColors)
{
    ThemeColors::LoadThemeColors(properties.theme, properties.customeColor1, properties.customeColor2, themeColors);
    ThemeColorTable colours = themeColors;
    if (!properties.enabled) {
        for (auto& colour : colours)
            colour = ColorMath::GrayOf(colour);
        // The greyed table is what stays for the next redraw.
        themeColors = colours;
    }
    // The whole surface is cleared first, so pixels that no gradient covers show the button-face
    // colour.
    surface.clear(SystemColors::ClassicButtonFace);
    PaintPieces(surface, properties, colours);
    // Entry 16 of the possibly greyed table outlines the bar.
    surface.setDrawColor(colours[16]);
    // The border runs round the outermost pixels, the last row and column included.
    surface.roundRect(0, 0, surface.width(), surface.height(), properties.roundedValue, properties.roundedValue);
    if (auto text = BarText(properties))
        DrawBarText(surface, properties, *text, properties.textAlignment);
}

void DrawBarText(
    PaintSurface& surface, const ProgressBarProperties& properties, const QString& text, U_TextAlignments alignment)
{
    OvColor textColour = properties.textForeColor;
    OvColor effectColour = properties.textEffectColor;
    if (!properties.enabled) {
        textColour = ColorMath::GrayOf(textColour);
        effectColour = ColorMath::GrayOf(effectColour);
    }
    const QSize extent = surface.textExtent(text);
    const double sw = surface.width(), sh = surface.height(), tw = extent.width(), th = extent.height();
    const double left = 1, centre = sw / 2 - tw / 2 - 1, right = sw - tw - 3;
    const double top = 0, middle = sh / 2 - th / 2 - 1, bottom = sh - th - 1;
    double x = 0, y = 0;
    // Alignments 1 to 9 map to column (n - 1) / 3 and row (n - 1) % 3: CenterMiddle 5 gives centre
    // and middle, LeftBottom 3 gives left and bottom, and any other number leaves the text at 0,
    // 0.
    auto number = static_cast<std::int32_t>(alignment);
    if (number >= 1 && number <= 9) {
        const double columns[] = { left, centre, right };
        const double rows[] = { top, middle, bottom };
        x = columns[(number - 1) / 3];
        y = rows[(number - 1) % 3];
    }
    // Centring example: a surface 295 wide with text 100 wide gives 147.5 - 50 - 1 = 96.5, which
    // rounds half to even to 96.
    const std::int32_t px = RoundHalfEven(x), py = RoundHalfEven(y);

    auto copy = [&](std::int32_t at, std::int32_t down, OvColor colour) {
        surface.setDrawColor(colour);
        surface.textOut(at, down, text);
    };
    // The effect copies are drawn first, so the final copy at px, py in the text colour lies on
    // top of them.
    switch (properties.textEffect) {
    case U_TextEffects::Normal:
        break;
    case U_TextEffects::Embossed:
        copy(px - 1, py - 1, effectColour);
        copy(px + 1, py + 1, EffectGrey);
        break;
    case U_TextEffects::Engraved:
        copy(px + 1, py + 1, effectColour);
        copy(px - 1, py, EffectGrey);
        break;
    case U_TextEffects::Outline:
        copy(px + 1, py, effectColour);
        copy(px - 1, py, effectColour);
        copy(px, py - 1, effectColour);
        copy(px, py + 1, effectColour);
        break;
    case U_TextEffects::Shadow:
        copy(px + 1, py + 1, effectColour);
        break;
    default:
        // An unknown effect prints nothing, not even the text.
        return;
    }
    copy(px, py, textColour);
}

} // namespace ProgressBarPainter
