// The nine fixed colour themes and the custom theme derived from two colours.
#include "controls/progressbar/ThemeColors.h"

#include "controls/progressbar/ColorMath.h"

namespace ThemeColors {

namespace {

    // One colour as red, green and blue components; every value in the table lies between 0 and
    // 255.
    struct Triple {
        int red, green, blue;
    };

    // Entries 0, 2, ..., 16 of themes 1 to 9.
    constexpr Triple FixedThemes[9][9] = {
        { { 248, 246, 242 }, { 233, 227, 211 }, { 226, 215, 182 }, { 239, 233, 215 }, { 251, 244, 223 },
            { 239, 213, 133 }, { 203, 166, 57 }, { 237, 224, 187 }, { 204, 168, 62 } },
        { { 247, 248, 242 }, { 231, 233, 211 }, { 222, 226, 182 }, { 237, 239, 215 }, { 249, 251, 223 },
            { 230, 239, 133 }, { 190, 203, 57 }, { 233, 237, 187 }, { 192, 204, 62 } },
        { { 242, 248, 243 }, { 211, 233, 213 }, { 182, 226, 186 }, { 215, 239, 217 }, { 223, 251, 225 },
            { 133, 239, 142 }, { 57, 203, 70 }, { 187, 237, 191 }, { 62, 204, 74 } },
        { { 242, 248, 247 }, { 211, 233, 231 }, { 182, 226, 222 }, { 215, 239, 237 }, { 223, 251, 249 },
            { 133, 239, 230 }, { 57, 203, 190 }, { 187, 237, 233 }, { 62, 204, 192 } },
        { { 243, 242, 248 }, { 213, 211, 233 }, { 186, 182, 226 }, { 217, 215, 239 }, { 225, 223, 251 },
            { 142, 133, 239 }, { 70, 57, 203 }, { 191, 187, 237 }, { 74, 62, 204 } },
        { { 248, 242, 247 }, { 233, 211, 231 }, { 226, 182, 222 }, { 239, 215, 237 }, { 251, 223, 249 },
            { 239, 133, 230 }, { 203, 57, 190 }, { 237, 187, 233 }, { 204, 62, 192 } },
        { { 248, 242, 242 }, { 233, 211, 211 }, { 226, 182, 182 }, { 239, 215, 215 }, { 251, 223, 223 },
            { 239, 133, 133 }, { 203, 57, 57 }, { 237, 187, 187 }, { 204, 62, 62 } },
        { { 250, 253, 254 }, { 228, 243, 252 }, { 199, 230, 249 }, { 237, 247, 253 }, { 225, 247, 255 },
            { 67, 208, 255 }, { 63, 112, 233 }, { 63, 226, 246 }, { 23, 139, 211 } },
        { { 231, 243, 232 }, { 225, 219, 225 }, { 179, 189, 179 }, { 226, 238, 226 }, { 223, 251, 223 },
            { 108, 255, 108 }, { 26, 228, 26 }, { 217, 244, 217 }, { 188, 184, 188 } },
    };

    // Writes an even entry and the odd copy after it. Entry 16, the border, has no entry 17 in the
    // 17-slot table, so only 16 is written.
    void SetPair(ThemeColorTable& table, std::size_t even, OvColor colour)
    {
        table[even] = colour;
        if (even + 1 < table.size())
            table[even + 1] = colour;
    }

} // namespace

void LoadThemeColors(U_Themes theme, OvColor custome1, OvColor custome2, ThemeColorTable& table)
{
    auto number = static_cast<std::int32_t>(theme);
    // Themes numbered 1 to 9 read row number - 1 of FixedThemes. Triple i goes to entries 2i and
    // 2i+1, so the ninth triple of each theme lands in entry 16 alone.
    if (number >= 1 && number <= 9) {
        const auto& fixed = FixedThemes[number - 1];
        for (std::size_t i = 0; i < 9; ++i)
            SetPair(table, 2 * i, OleColor::Rgb(fixed[i].red, fixed[i].green, fixed[i].blue));
    } else if (theme == U_Themes::Custome) {
        // Colour 2 is the background, colour 1 the bar; each half runs from a lighter shade down.
        using ColorMath::ShiftColor;
        // Entries 0 to 6 come from colour 2 and entries 8 to 14 from colour 1. Each half is filled
        // with the colour shifted by 180, by 50, unshifted, then shifted by 80.
        SetPair(table, 0, ShiftColor(custome2, 180));
        SetPair(table, 2, ShiftColor(custome2, 50));
        SetPair(table, 4, custome2);
        SetPair(table, 6, ShiftColor(custome2, 80));
        SetPair(table, 8, ShiftColor(custome1, 180));
        SetPair(table, 10, ShiftColor(custome1, 50));
        SetPair(table, 12, custome1);
        SetPair(table, 14, ShiftColor(custome1, 80));
        // The border is colour 1 unshifted, the same as entry 12.
        SetPair(table, 16, custome1);
    }
}

} // namespace ThemeColors
