// Each classic face is drawn in its free stand-in, whether it is asked for through the
// face table or by its name, and the forms font is the one the windows are laid out for.
#include "platform/gui/ClassicFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

using platform::Face;

struct Case {
    Face face;
    const char* classic;
    const char* drawnIn;
};

const Case Cases[] = {
    { Face::Tahoma, "Tahoma", "Liberation Sans" },
    { Face::MsSansSerif, "MS Sans Serif", "Liberation Sans" },
    { Face::Arial, "Arial", "Liberation Sans" },
    { Face::TimesNewRoman, "Times New Roman", "Liberation Serif" },
    { Face::LucidaConsole, "Lucida Console", "DejaVu Sans Mono" },
};

TEST(ClassicFonts, EachFaceKeepsItsNameAndIsDrawnInItsStandIn)
{
    for (const auto& c : Cases) {
        const QFont font = platform::ClassicFont(c.face, 8.25, true);
        EXPECT_EQ(font.family(), QString::fromLatin1(c.classic));
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.drawnIn)) << c.classic;
        EXPECT_TRUE(font.bold());
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    }
}

TEST(ClassicFonts, AfterTheFormsFontIsInUseAClassicNameAloneFindsItsStandIn)
{
    const QFont before = QApplication::font();
    platform::UseFormsFont();
    for (const auto& c : Cases)
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.classic))).family(), QString::fromLatin1(c.drawnIn)) << c.classic;
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), 8.25);
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    QApplication::setFont(before);
}

} // namespace
