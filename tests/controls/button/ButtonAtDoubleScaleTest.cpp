// The button on a screen that doubles every window (QT_SCALE_FACTOR=2): its caption is
// twice as high and drawn at the screen's resolution, as the window's other text is.
// Skips itself unless ctest's test_button.AtDoubleScale gave it that screen.
#include "controls/button/Button.h"
#include "tests/controls/button/ButtonTestSupport.h"
#include "tests/support/DoubleScaleText.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace buttontest;

TEST(AtDoubleScale, TheCaptionIsTwiceAsHighAndDrawnAtTheScreensResolution)
{
    if (qApp->devicePixelRatio() != 2)
        GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2 (ctest's test_button.AtDoubleScale)";
    Button button;
    MakePlain(button, 120, 40);
    // Whether or not the pointer rests on it.
    for (auto set : { &Button::setForeColor, &Button::setForeColorHover, &Button::setForeColorPressed })
        (button.*set)(Rgb(255, 0, 255));
    button.setCaption(QStringLiteral("Refresh"));
    QApplication::processEvents();

    ovtest::ExpectTextAtDoubleScale(
        button.grab().toImage(), qRgb(255, 0, 255), button.size(), button.Font(), button.Caption());
}
