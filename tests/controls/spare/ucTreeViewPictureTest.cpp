// Tree view painting: one tree with a node in every state, read back from its picture and
// written out for a person to look over.
#include "tests/controls/spare/TreeTestSupport.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

using namespace sparetest;

namespace {

// How many pixels of the node's row have the colour.
int PixelsOfColour(const QImage& picture, const QRect& row, QColor colour)
{
    // Both loops run to the bottom and right edges inclusive, because QRect's bottom() and right()
    // name the last pixel inside the rectangle. A pixel counts only if it matches the colour
    // exactly, so a blended or anti-aliased edge pixel is not counted.
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            if (picture.pixelColor(x, y) == colour)
                ++count;
    return count;
}

// The darkest grey among the row's pixels, 0 black to 255 white.
int DarkestIn(const QImage& picture, const QRect& row)
{
    // Starting at 255 means an empty row reports white. qGray weights red, green and blue, so a
    // pure colour can still come out dark.
    int darkest = 255;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    return darkest;
}

// Draws a 16 by 16 folder shape on a magenta background. Magenta is the 0xFF00FF mask colour later
// given to AddBitmap, so the corners are expected to turn transparent and never show in the tree.
QImage Folder(QColor colour)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    QPainter painter(&picture);
    painter.fillRect(1, 4, 14, 10, colour);
    painter.fillRect(1, 2, 6, 3, colour);
    return picture;
}

TEST(ucTreeViewPicture, EveryNodeStateShows)
{
    TreeHost host;
    host.window.resize(360, 420);
    host.tree->setGeometry(0, 0, 340, 400);
    ucTreeView& tree = *host.tree;
    tree.setHasButtons(true);
    tree.setHasLines(true);
    tree.setHasRootLines(true);
    tree.setCheckBoxes(true);
    tree.setInsertMarkColor(0x0000FF);
    tree.InitializeImageList(16, 16);
    // The 32-pixel strip holds two pictures: index 0 is the yellow folder and index 1 is the blue
    // one. Each QPainter is a temporary that ends at its semicolon, so each drawing is finished
    // before the next one starts.
    QImage strip(32, 16, QImage::Format_RGB32);
    QPainter(&strip).drawImage(0, 0, Folder(QColor(230, 180, 40)));
    QPainter(&strip).drawImage(16, 0, Folder(QColor(40, 120, 230)));
    tree.AddBitmap(strip, 0xFF00FF);

    // Picture 0 is the normal picture and picture 1 the selected one. The node's key and text are
    // both the given text.
    auto add = [&](const char* text, NodeHandle parent = 0) {
        return tree.AddNode(parent, ucTreeView::LastChild, QString::fromLatin1(text), QString::fromLatin1(text), 0, 1);
    };
    const NodeHandle plain = add("plain");
    const NodeHandle selected = add("selected");
    const NodeHandle bold = add("bold");
    const NodeHandle ghosted = add("ghosted (cut)");
    const NodeHandle hilited = add("drop highlight");
    const NodeHandle checked = add("checked");
    const NodeHandle expanded = add("expanded");
    add("child one", expanded);
    const NodeHandle deeper = add("child two", expanded);
    add("grandchild", deeper);
    const NodeHandle collapsed = add("collapsed with children");
    add("hidden child", collapsed);
    const NodeHandle plus = add("plus button, no children");
    const NodeHandle marked = add("insertion mark after");
    // Indexes 9 and 9 lie outside the two-picture list, so this node should be drawn with no
    // folder at all.
    const NodeHandle noPicture = tree.AddNode(0, 0, QStringLiteral("np"), QStringLiteral("no picture"), 9, 9);
    // Non-Latin characters and a character outside the Basic Multilingual Plane must not stop the
    // picture from being drawn.
    const NodeHandle unicode = tree.AddNode(0, 0, QStringLiteral("u"), QStringLiteral("Ünïcödé 日本語 \U0001F4C1"), 0, 1);
    tree.setNodePlusMinusButton(plus, true);
    tree.setNodeBold(bold, true);
    tree.setNodeGhosted(ghosted, true);
    tree.SetHilitedNode(hilited);
    tree.setNodeChecked(checked, true);
    tree.Expand(expanded, true);
    tree.SetInsertionMark(marked, true);
    host.show();
    tree.setSelectedNode(selected);
    // Lets the pending show, layout and paint events run before the viewport is grabbed.
    QCoreApplication::processEvents();

    // Converting to RGB32 drops alpha, so the colour comparisons below see plain opaque pixels.
    // The image is saved under OV_SCREENSHOT_DIR, which mkpath creates if it is missing.
    const QImage picture = tree.treeWindow()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = QStringLiteral(OV_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/tree-view-node-states.png")));

    // The item rectangle is widened by 120 pixels and then clipped to the picture, so the pixel
    // scans never read outside the image.
    auto row = [&](NodeHandle node) { return tree.treeWindow()->visualItemRect(tree.itemOf(node)).adjusted(0, 0, 120, 0).intersected(picture.rect()); };
    const QColor highlight = tree.treeWindow()->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_GT(PixelsOfColour(picture, row(selected), highlight), 50);
    EXPECT_GT(PixelsOfColour(picture, row(hilited), highlight), 50);
    EXPECT_EQ(PixelsOfColour(picture, row(plain), highlight), 0);
    EXPECT_LT(DarkestIn(picture, row(plain)), 60);
    EXPECT_GT(DarkestIn(picture, row(ghosted)), 90) << "a cut node is drawn dimmed";
    // The 0x0000FF given to setInsertMarkColor is expected to show as pure red, so the colour
    // value is read with red in its low byte.
    EXPECT_GT(PixelsOfColour(picture, row(marked), QColor(255, 0, 0)), 20) << "insertion mark in its colour";
    // The picture of the selected node is the selected one; the mask colour never shows.
    EXPECT_GT(PixelsOfColour(picture, row(selected), QColor(40, 120, 230)), 50);
    EXPECT_GT(PixelsOfColour(picture, row(plain), QColor(230, 180, 40)), 50);
    EXPECT_EQ(PixelsOfColour(picture, row(plain), QColor(255, 0, 255)), 0);
    EXPECT_EQ(PixelsOfColour(picture, row(noPicture), QColor(230, 180, 40)), 0);
    EXPECT_GT(PixelsOfColour(picture, row(unicode), QColor(230, 180, 40)), 50);
    EXPECT_TRUE(tree.NodeVisible(deeper, false));
}

} // namespace
