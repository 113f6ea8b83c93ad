// The wallpaper fitted to screens of other proportions: kept proportions, centred, and
// the bands filled with the picture's edge.
#include "tools/safe-desktop/FittedWallpaper.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A 4:3 picture with a grey middle and a one-pixel frame: red left, blue right, green top
// and yellow bottom edges.
QImage FramedPicture()
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 400, 4, Qt::green);
    painter.fillRect(0, 296, 400, 4, Qt::yellow);
    painter.fillRect(0, 0, 4, 300, Qt::red);
    painter.fillRect(396, 0, 4, 300, Qt::blue);
    return picture;
}

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

} // namespace

TEST(FittedWallpaper, FillsEveryScreenWithTheScaledPictureAndItsEdges)
{
    struct Case {
        QSize screen;
        QRect picture; // where the scaled picture lands
    };
    const Case cases[] = {
        { { 1366, 768 }, { 171, 0, 1024, 768 } },
        { { 1280, 1024 }, { 0, 32, 1280, 960 } },
        { { 800, 600 }, { 0, 0, 800, 600 } },
        { { 1920, 1080 }, { 240, 0, 1440, 1080 } },
    };
    const QImage picture = FramedPicture();
    for (const Case& c : cases) {
        const QImage fitted = FittedWallpaper::Fit(picture, c.screen);
        ASSERT_EQ(fitted.size(), c.screen);
        const QRect p = c.picture;
        const std::string at = std::to_string(c.screen.width()) + "x" + std::to_string(c.screen.height());
        EXPECT_TRUE(Near(fitted.pixelColor(p.center()), Qt::gray)) << at;
        EXPECT_TRUE(Near(fitted.pixelColor(p.left() + 1, p.center().y()), Qt::red)) << at;
        EXPECT_TRUE(Near(fitted.pixelColor(p.right() - 1, p.center().y()), Qt::blue)) << at;
        EXPECT_TRUE(Near(fitted.pixelColor(p.center().x(), p.top() + 1), Qt::green)) << at;
        EXPECT_TRUE(Near(fitted.pixelColor(p.center().x(), p.bottom() - 1), Qt::yellow)) << at;
        // The bands carry on the edge beside them.
        if (p.left() > 0) {
            EXPECT_TRUE(Near(fitted.pixelColor(0, p.center().y()), Qt::red)) << at;
            EXPECT_TRUE(Near(fitted.pixelColor(c.screen.width() - 1, p.center().y()), Qt::blue)) << at;
        }
        if (p.top() > 0) {
            EXPECT_TRUE(Near(fitted.pixelColor(p.center().x(), 0), Qt::green)) << at;
            EXPECT_TRUE(Near(fitted.pixelColor(p.center().x(), c.screen.height() - 1), Qt::yellow)) << at;
        }
    }
}

TEST(FittedWallpaper, NothingForAnEmptyScreenOrPicture)
{
    EXPECT_TRUE(FittedWallpaper::Fit(FramedPicture(), QSize(0, 768)).isNull());
    EXPECT_TRUE(FittedWallpaper::Fit(QImage(), QSize(1366, 768)).isNull());
}
