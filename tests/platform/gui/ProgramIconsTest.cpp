// The programs' icons: every size drawn, each picture its own, and a sheet of them in the
// test output to look at.
#include "platform/gui/ProgramIcons.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Pairs each icon with the name printed in failure messages.
struct Named {
    const char* name;
    QIcon icon;
};

// Icons are fetched anew on each call; this order is also the sheet's left-to-right order.
std::vector<Named> AllIcons()
{
    return { { "Suite", ProgramIcons::Suite() }, { "FolderLocker", ProgramIcons::FolderLocker() },
        { "ProcessManager", ProgramIcons::ProcessManager() }, { "Keyboard", ProgramIcons::Keyboard() } };
}

// Share of the picture's pixels that are not see-through.
double Covered(const QImage& image)
{
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    }
    // Counts pixels with alpha above 128 as a share of all pixels, e.g. 100 such pixels in a 16x16
    // picture give 100/256, about 0.39.
    return static_cast<double>(covered) / (image.width() * image.height());
}

} // namespace

TEST(ProgramIcons, EachIsDrawnAtEverySizeAndDiffersFromTheOthers)
{
    const auto icons = AllIcons();
    for (const Named& each : icons) {
        for (const int side : { 16, 32, 48 }) {
            const QImage image = each.icon.pixmap(side, side).toImage();
            ASSERT_EQ(image.size(), QSize(side, side)) << each.name;
            const double covered = Covered(image);
            // Over 35% of the picture must be covered, yet under 100%, so at least one pixel stays
            // see-through.
            EXPECT_GT(covered, 0.35) << each.name << " at " << side;
            EXPECT_LT(covered, 1.0) << each.name << " at " << side << " keeps see-through corners";
        }
    }
    // Each unordered pair is compared once at 32 pixels: four icons make six comparisons.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_NE(icons[i].icon.pixmap(32, 32).toImage(), icons[j].icon.pixmap(32, 32).toImage())
                << icons[i].name << " and " << icons[j].name;
    }
}

TEST(ProgramIcons, ASheetOfThemIsWrittenToTheTestOutput)
{
    const auto icons = AllIcons();
    // Each icon gets a 104-pixel-wide cell, and 56 rows hold the 48-pixel picture drawn at y 4.
    QImage sheet(static_cast<int>(icons.size()) * 104, 56, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 4;
    for (const Named& each : icons) {
        // Bottoms line up at y 52: 36+16, 20+32 and 4+48.
        painter.drawPixmap(x, 36, each.icon.pixmap(16, 16));
        painter.drawPixmap(x + 20, 20, each.icon.pixmap(32, 32));
        painter.drawPixmap(x + 54, 4, each.icon.pixmap(48, 48));
        x += 104;
    }
    painter.end();
    const QString folder = QStringLiteral(OV_SCREENSHOT_DIR);
    // mkpath makes the output folder if it does not exist yet.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(sheet.save(folder + QStringLiteral("/program-icons.png")));
}
