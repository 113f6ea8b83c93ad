// The progress bar on a screen that doubles every window (QT_SCALE_FACTOR=2): its text is
// twice as high and drawn at the screen's resolution, as the window's other text is.
// Skips itself unless ctest's test_progressbar.AtDoubleScale gave it that screen.
#include "controls/progressbar/ProgressBar.h"
#include "tests/support/DoubleScaleText.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(AtDoubleScale, TheTextIsTwiceAsHighAndDrawnAtTheScreensResolution)
{
    if (qApp->devicePixelRatio() != 2)
        GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2 (ctest's test_progressbar.AtDoubleScale)";
    ProgressBar bar;
    bar.resize(300, 40);
    bar.setTheme(U_Themes::Custome);
    bar.setPBSCustomeColor1(0x006000);
    bar.setPBSCustomeColor2(0x006000);
    bar.setValue(100);
    bar.setTextStyle(U_TextStyles::CustomText);
    bar.setText(QStringLiteral("100%"));
    bar.setTextEffect(U_TextEffects::Normal);
    bar.setTextForeColor(0xFF00FF);
    bar.show();
    QApplication::processEvents();

    ovtest::ExpectTextAtDoubleScale(bar.grab().toImage(), qRgb(255, 0, 255), bar.size(), bar.TextFont(), bar.Text());
}
