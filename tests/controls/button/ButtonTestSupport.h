#pragma once
// Reading a button's painted picture in the control's own colour values.
#include "controls/button/Button.h"

#include <QSignalSpy>

namespace buttontest {

constexpr OvColor Rgb(int r, int g, int b) { return static_cast<OvColor>(r | (g << 8) | (b << 16)); }

inline OvColor PixelAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return Rgb(qRed(p), qGreen(p), qBlue(p));
}

inline OvColor PixelAt(const Button& button, int x, int y) { return PixelAt(button.image(), x, y); }

// Shows the button at the size asked for; a hidden window hears of its size only when shown.
inline void ShowAt(Button& button, int width, int height)
{
    button.show();
    button.resize(width, height);
}

// A plain button shown at the given size: style Custom (no style strokes or colour
// write-back), a single-colour face, no caption.
inline void MakePlain(Button& button, int width, int height)
{
    ShowAt(button, width, height);
    button.setButtonStyle(EnumButtonStyle::Custom);
    button.setButtonStyleColors(EnumButtonStyleColors::SingleColor);
    button.setCaption(QString());
}

} // namespace buttontest
