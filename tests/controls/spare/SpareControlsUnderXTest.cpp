// The spare controls on a real X server: a drag of a node from one tree view to another
// driven by the X test extension, and a window placing all three controls, with pictures
// written for a person to look over. Skipped on any other platform.
#include "controls/spare/Downloader.h"
#include "controls/spare/uTabPevlin.h"
#include "tests/controls/spare/TreeTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

using namespace sparetest;

namespace {

bool OnX()
{
    // The Qt platform plugin for X is named "xcb". Under any other plugin, both tests are skipped.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void Save(const QImage& picture, const char* name)
{
    // The folder comes from a build-time macro and is created if it is missing.
    const QString folder = QStringLiteral(OV_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // ASSERT inside a void helper only returns from the helper. A failed save still marks the test
    // as failed.
    ASSERT_TRUE(picture.save(folder + QLatin1Char('/') + QString::fromLatin1(name)));
}

QImage Shot(QWidget& window)
{
    // Lets pending paints finish and waits a little before grabbing from the screen.
    QCoreApplication::processEvents();
    QTest::qWait(200);
    // Converted to one format so that two shots can be compared equal pixel for pixel.
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QStringList Texts(const ucTreeView& tree)
{
    QStringList texts;
    // Walks the top-level nodes through their sibling chain from the root until the handle is 0.
    for (NodeHandle n = tree.NodeRoot(); n; n = tree.NodeNextSibling(n))
        texts.append(tree.NodeText(n));
    return texts;
}

QPoint OnScreen(const ucTreeView& tree, NodeHandle node, int dy)
{
    // A point 20 pixels into the node's row, on its vertical centre moved by dy, mapped to screen
    // coordinates for the X test tool.
    const QRect row = tree.treeWindow()->visualItemRect(tree.itemOf(node));
    return tree.treeWindow()->viewport()->mapToGlobal(QPoint(row.left() + 20, row.center().y() + dy));
}

TEST(SpareControlsUnderX, ADragCarriesANodeFromOneTreeToAnother)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    QWidget window;
    window.setWindowTitle(QStringLiteral("Two trees"));
    window.resize(440, 220);
    ucTreeView from(&window);
    ucTreeView to(&window);
    from.setGeometry(10, 10, 200, 200);
    to.setGeometry(230, 10, 200, 200);
    from.Initialize();
    to.Initialize();
    from.setOLEDragMode(1);
    to.setOLEDropMode(1);
    for (const char* text : { "alpha", "beta", "gamma" })
        from.AddNode(0, 0, QString::fromLatin1(text), QString::fromLatin1(text));
    for (const char* text : { "one", "two" })
        to.AddNode(0, 0, QString::fromLatin1(text), QString::fromLatin1(text));

    std::vector<std::string> events;
    QObject::connect(&to, &ucTreeView::OLEDragDrop, [&](const QMimeData* data, std::int32_t& effect, std::int16_t, std::int16_t, int, int) {
        ucTreeView* source = nullptr;
        NodeHandle node = 0;
        NodeHandle drop = 0;
        bool after = false;
        // Ignores drops that did not come from a tree view's drag.
        if (!to.OLEGetDragInfo(data, source, node))
            return;
        to.OLEGetDropInfo(drop, after);
        // The dragged node's key and text are copied into the target tree, after or before the
        // node under the drop point.
        to.AddNode(drop, after ? ucTreeView::Next : ucTreeView::Previous, source->GetNodeKey(node), source->NodeText(node));
        // Reporting a move tells the source tree to delete its own copy when it handles the
        // completion.
        effect = ucTreeView::EffectMove;
        events.push_back("drop " + to.NodeText(drop).toStdString() + (after ? " after" : " before"));
    });
    bool completed = false;
    QObject::connect(&from, &ucTreeView::OLECompleteDrag, [&](std::int32_t effect) {
        events.push_back("complete " + std::to_string(effect));
        if (effect == ucTreeView::EffectMove)
            from.DeleteNode(from.SelectedNode());
        completed = true;
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);

    // The second top-level node, "beta".
    const QPoint start = OnScreen(from, from.NodeNextSibling(from.NodeRoot()), 0);
    // Three pixels below the centre of "one", so the drop lands in the lower half of that row and
    // the node goes after it.
    const QPoint end = OnScreen(to, to.NodeRoot(), 3);
    auto at = [](QPoint p) { return QStringList { QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()) }; };
    // xdotool presses on "beta" and moves a few pixels, then a larger distance, so the motion
    // counts as a drag. It then moves over the target row and releases. The pauses leave time for
    // the widgets to react between steps.
    QStringList script = at(start) + QStringList { "mousedown", "1", "sleep", "0.3" } + at(start + QPoint(6, 2))
        + QStringList { "sleep", "0.2" } + at(start + QPoint(30, 0)) + QStringList { "sleep", "0.2" } + at(end - QPoint(10, 0))
        + QStringList { "sleep", "0.3" } + at(end) + QStringList { "sleep", "0.4", "mouseup", "1" };
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), script);
    ASSERT_TRUE(xdotool.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // The drag runs inside xdotool and the event loop, so the test waits up to 15 seconds for the
    // source to report the end of the drag.
    while (!completed && waited.elapsed() < 15000)
        QTest::qWait(50);
    xdotool.waitForFinished();

    EXPECT_EQ(events, (std::vector<std::string> { "drop one after", "complete 2" }));
    EXPECT_EQ(Texts(from), (QStringList { "alpha", "gamma" }));
    EXPECT_EQ(Texts(to), (QStringList { "one", "beta", "two" }));
    // "BETA" is refused because "beta" is now a key in the target tree, so key checks ignore case.
    // "x" is unused and therefore allowed.
    EXPECT_TRUE(to.IsValidKey(QStringLiteral("x")));
    EXPECT_FALSE(to.IsValidKey(QStringLiteral("BETA")));
    Save(Shot(window), "tree-view-after-drag.png");
}

TEST(SpareControlsUnderX, AWindowPlacingTheThreeControls)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    QWidget window;
    window.setWindowTitle(QStringLiteral("Spare controls"));
    window.resize(560, 360);
    uTabPevlin tabs(&window);
    tabs.setGeometry(10, 10, 540, 340);
    tabs.setTabCount(3);
    // Tabs are numbered from 1.
    tabs.GantiJudul(1, QStringLiteral("Folders"));
    tabs.GantiJudul(2, QStringLiteral("Download"));
    tabs.GantiJudul(3, QStringLiteral("About"));
    // The tab strip's stride is converted from twips at 15 to a pixel, then rounded to whole
    // pixels.
    const int step = qRound(tabs.strideTwips() / 15.0);

    auto* tree = new ucTreeView(&tabs);
    tree->setGeometry(10, 36, 300, 290);
    tree->Initialize();
    tree->setHasButtons(true);
    tree->setHasLines(true);
    tree->setHasRootLines(true);
    tree->setCheckBoxes(true);
    const NodeHandle c = tree->AddNode(0, 0, QStringLiteral("c"), QStringLiteral("C:"));
    const NodeHandle users = tree->AddNode(c, 0, QStringLiteral("u"), QStringLiteral("Users"));
    tree->AddNode(users, 0, QStringLiteral("m"), QStringLiteral("me"));
    // This node is added with extra arguments: -1, -1 and true.
    tree->AddNode(c, 0, QStringLiteral("w"), QStringLiteral("Windows"), -1, -1, true);
    tree->AddNode(0, 0, QStringLiteral("d"), QStringLiteral("D: (removable)"));
    tree->Expand(c, true);
    tree->setNodeChecked(users, true);
    tree->setNodeBold(c, true);
    auto* note = new QLabel(QStringLiteral("Folders to scan"), &tabs);
    note->move(330, 40);

    auto* downloadNote = new QLabel(QStringLiteral("The download control is invisible while running."), &tabs);
    // Controls for page 2 are placed one stride to the left, and page 3's controls two strides.
    // The check below shows that the active page's controls end up at their intended x of 20.
    downloadNote->move(20 - step, 50);
    auto* downloader = new Downloader(&tabs);
    downloader->move(20 - step, 80);
    auto* about = new QLabel(QStringLiteral("Tree view, tab strip and download control."), &tabs);
    about->move(20 - 2 * step, 50);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage first = Shot(window);
    Save(first, "spare-controls-window.png");
    // Switching to page 2 moves its controls into view. The expectations after this check the
    // label's new x, that the download control stays hidden, and that the window's picture
    // changed.
    tabs.setAktifTab(2);
    const QImage second = Shot(window);
    Save(second, "spare-controls-window-download-tab.png");
    EXPECT_EQ(downloadNote->x(), 20);
    EXPECT_FALSE(downloader->isVisible());
    EXPECT_NE(first, second);
    tabs.setAktifTab(3);
    // Going through page 3 and back to page 1 must return the tree to its place and restore the
    // first picture exactly.
    tabs.setAktifTab(1);
    EXPECT_EQ(tree->pos(), QPoint(10, 36));
    EXPECT_TRUE(Shot(window) == first) << "the first page looks as it did";
}

} // namespace
