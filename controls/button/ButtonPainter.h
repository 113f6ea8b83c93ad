#pragma once
// The button's face painter: one run draws the whole look from a cleared surface,
// layer over layer: face fill, style fills, picture, caption and its colour ramp,
// outline, focus marks and drop-down glyph. It never fails: every figure is clipped to
// the surface and every division guarded.
#include "controls/button/ButtonPaintContext.h"

#include <QRegion>
#include <QSize>

namespace ButtonPainter {

// The size the control takes before a run: at least 25 x 25 pixels, and square
// (height := width) for every shape but the two rectangles.
QSize SizeFor(QSize size, EnumButtonShape shape);

struct Outcome {
    // The window region the outline asks for; empty for none.
    QRegion region;
    // The hand cursor is to show on the control.
    bool handCursor = false;
};

// One run over the context's surface, which must be at least 1 x 1.
Outcome Paint(ButtonPaintContext& context);

} // namespace ButtonPainter
