#pragma once
// The progress bar's colour themes: the table of 17 colours a redraw paints with.
#include "controls/progressbar/ProgressBarEnums.h"

#include <array>

// Even entries are drawn: 0-2 and 4-6 the two background halves, 8-10 and 12-14 the
// two bar halves, 16 the border. Each odd entry repeats the even one before it.
using ThemeColorTable = std::array<OvColor, 17>;

namespace ThemeColors {

// Fills the table for the theme. An unknown theme leaves the table as it was.
void LoadThemeColors(U_Themes theme, OvColor custome1, OvColor custome2, ThemeColorTable& table);

} // namespace ThemeColors
