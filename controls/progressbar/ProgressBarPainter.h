#pragma once
// Paints a progress bar from its properties: background and bar gradients, border
// and text, in the colours of its theme.
#include "controls/common/PaintSurface.h"
#include "controls/progressbar/ProgressBarProperties.h"
#include "controls/progressbar/ThemeColors.h"

#include <QString>
#include <optional>

namespace ProgressBarPainter {

// Paints the whole bar. The table keeps its colours for the next call, which an
// unknown theme paints with again.
void Redraw(PaintSurface& surface, const ProgressBarProperties& properties, ThemeColorTable& themeColors);

// Percentage of Max that Value stands for; Min takes no part. 0 while Max is 0.
double Ratio(const ProgressBarProperties& properties);

// What the text style shows, or nothing for a style that shows no text.
std::optional<QString> BarText(const ProgressBarProperties& properties);

// The text with its effect copies, placed by the alignment.
void DrawBarText(
    PaintSurface& surface, const ProgressBarProperties& properties, const QString& text, U_TextAlignments alignment);

} // namespace ProgressBarPainter
