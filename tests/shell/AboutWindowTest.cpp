// The About window: its two pages, the credits scroll and how the window is opened again.
#include "platform/gui/ProgramIcons.h"
#include "shell/DesktopPageServices.h"
#include "shell/frIcon.h"
#include "shell/frMain.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/SeenByUsers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(AboutWindow, OpensOnTheAboutPageWithTheScrollStopped)
{
    frIcon about(nullptr, false);
    // Form_Load is called by hand, after construction, to put the window in the state it opens in.
    about.Form_Load();
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(329, 241));
    EXPECT_FALSE(about.PictureAbout->isHidden());
    EXPECT_TRUE(about.PictureCredit->isHidden());
    EXPECT_FALSE(about.Timer1->isActive());
    EXPECT_EQ(about.Timer1->interval(), 50);
}

TEST(AboutWindow, CreditsScrollByTheTickTableAndJumpBack)
{
    frIcon about(nullptr, false);
    about.Form_Load();
    // kvbutton3 shows the credits page and starts Timer1.
    about.kvbutton3->click();
    EXPECT_TRUE(about.PictureAbout->isHidden());
    EXPECT_FALSE(about.PictureCredit->isHidden());
    ASSERT_TRUE(about.Timer1->isActive());

    // Ticks after the start at top 0 and the top they leave, in twips and in pixels.
    struct Tick {
        int ticks;
        float top;
        int pixels;
    };
    int done = 0;
    for (const Tick& tick : { Tick { 1, -20, -1 }, Tick { 2, -40, -3 }, Tick { 150, -3000, -200 },
             Tick { 290, -5800, -387 }, Tick { 291, 2090, 139 }, Tick { 292, 2070, 138 }, Tick { 685, -5790, -386 },
             Tick { 686, 2090, 139 } }) {
        // `done` carries over between rows, so the tick counts are cumulative from the start.
        for (; done < tick.ticks; ++done)
            about.Timer1_Timer();
        EXPECT_EQ(about.imageTop(), tick.top) << tick.ticks;
        EXPECT_EQ(about.Image1->y(), tick.pixels) << tick.ticks;
    }
}

TEST(AboutWindow, PagesSwitchWhileTheOneTimerRuns)
{
    frIcon about(nullptr, false);
    about.Form_Load();
    about.kvbutton3->click();
    about.kvbutton3->click();
    // A second click on the credits button must not create a second timer.
    EXPECT_EQ(about.findChildren<QTimer*>().size(), 1);
    about.kvbutton2->click();
    EXPECT_FALSE(about.PictureAbout->isHidden());
    EXPECT_TRUE(about.PictureCredit->isHidden());
    // Behind the About page the picture keeps moving.
    EXPECT_TRUE(about.Timer1->isActive());
}

TEST(AboutWindow, TheTextBoxesLieOutsideTheWindowAndTheValueBoxIsHidden)
{
    frIcon about(nullptr, false);
    // show() lays out the widgets, so their positions are final before they are measured.
    about.show();
    const QRect window = about.rect();
    for (QWidget* box : { static_cast<QWidget*>(about.txtCredit), static_cast<QWidget*>(about.lblThanks),
             static_cast<QWidget*>(about.txtThanks), static_cast<QWidget*>(about.Text1) }) {
        // mapTo gives the box's origin in window coordinates, so it can be compared with the
        // window's own rect.
        const QRect place(box->mapTo(&about, QPoint(0, 0)), box->size());
        EXPECT_FALSE(window.intersects(place)) << box->objectName().toStdString();
    }
    EXPECT_EQ(about.txtCredit->parentWidget(), about.PictureCredit);
    EXPECT_TRUE(about.txtCredit->toPlainText().startsWith("Orvalis Antivirus\nVersion 2.0.2013"));
    EXPECT_TRUE(about.txtCredit->toPlainText().endsWith(about.txtThanks->toPlainText()));
    EXPECT_EQ(about.Text1->text(), "100000");
    EXPECT_TRUE(about.Text1->isHidden());
}

// Tab goes round the two page buttons on either page, never to "Close" or the text boxes
// the form keeps outside the window, where the user would lose the focus.
TEST(AboutWindow, TabVisitsOnlyWhatIsInSightAndComesRound)
{
    frIcon about(nullptr, false);
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    const QStringList round = { "kvbutton2", "kvbutton3", "kvbutton2", "kvbutton3", "kvbutton2" };
    for (QPushButton* page : { about.kvbutton3, about.kvbutton2 }) {
        SCOPED_TRACE(page->text().toStdString());
        page->click();
        // From either page the expected stops alternate between the two page buttons only. Backtab
        // from whatever has the focus then returns to kvbutton3.
        EXPECT_EQ(ovtest::TabStops(*about.kvbutton2, 4), round);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), about.kvbutton3);
    }
}

TEST(AboutWindow, ScrollSyncMovesTheBoxOneLinePerStepFromTheValueItRemembers)
{
    frIcon about(nullptr, false);
    about.show();
    QPlainTextEdit& box = *about.txtCredit;
    box.setPlainText(QString(QStringLiteral("line\n")).repeated(60));
    QCoreApplication::processEvents();
    QScrollBar* bar = box.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    // One line is taken as the scroll bar's single step.
    const int line = bar->singleStep();

    about.SyncScroll(box, 3);
    EXPECT_EQ(bar->value(), 3 * line);
    about.SyncScroll(box, 1);
    EXPECT_EQ(bar->value(), 1 * line);
    about.SyncScroll(box, 1);
    EXPECT_EQ(bar->value(), 1 * line);
    // Moved by hand meanwhile: the next sync still goes by the difference to the value given last.
    bar->setValue(0);
    // The box moves by the difference to the last value given, not to the bar's value. Going from
    // 1 to 5 adds 4 lines to the hand-set 0, which gives 4 × line.
    about.SyncScroll(box, 5);
    EXPECT_EQ(bar->value(), 4 * line);
}

TEST(AboutWindow, CloseHidesAndTheCloseBoxMakesTheNextOpeningNew)
{
    ovtest::ShellHarness harness;
    DesktopPageServices pages;
    pages.ShowAbout(harness.program(), false);
    // Searches the top-level widgets on every call, so each use sees the windows as they are now.
    auto windows = [] {
        std::vector<frIcon*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* about = qobject_cast<frIcon*>(widget))
                found.push_back(about);
        }
        return found;
    };
    ASSERT_EQ(windows().size(), 1u);
    frIcon* first = windows()[0];
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    first->kvbutton3->click();
    // kvbutton1 hides the window without destroying it.
    first->kvbutton1->click();
    EXPECT_FALSE(first->isVisible());
    // Shown again as it was left: the same window, still on the credits.
    pages.ShowAbout(harness.program(), false);
    EXPECT_EQ(windows(), std::vector<frIcon*> { first });
    EXPECT_FALSE(first->PictureCredit->isHidden());

    first->close();
    // The window must be gone once deferred deletions are processed, so close() schedules its
    // deletion.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows().empty());
    // "Thanks To:" opens it modal, owned by the main window, on the About page again.
    harness.program().mainWindow().cmdZKMBTeam->click();
    ASSERT_EQ(harness.logged("ShowAbout"), std::vector<std::string> { "ShowAbout modal" });
    pages.ShowAbout(harness.program(), true);
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_TRUE(windows()[0]->isModal());
    EXPECT_EQ(windows()[0]->parentWidget(), &harness.program().mainWindow());
    EXPECT_FALSE(windows()[0]->PictureAbout->isHidden());
    EXPECT_FALSE(windows()[0]->Timer1->isActive());
    windows()[0]->close();
}

TEST(AboutWindow, TheCreditsAreCentredInTheWindowAndItCarriesTheSuitesIcon)
{
    frIcon about(nullptr, false);
    // Scans the credits picture for non-white pixels and keeps the leftmost and rightmost column,
    // so the text's horizontal extent is known.
    const QImage picture = about.Image1->pixmap().toImage();
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) != QColor(Qt::white)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left);
    // The text's middle in window coordinates must lie within 3 pixels of half the window width.
    const int middle = about.Image1->x() + (left + right) / 2;
    EXPECT_NEAR(middle, about.width() / 2, 3);
    EXPECT_FALSE(about.windowIcon().isNull());
    // The icons are compared as 32×32 images because QIcon objects themselves can't be compared by
    // content.
    EXPECT_EQ(about.windowIcon().pixmap(32, 32).toImage(), ProgramIcons::Suite().pixmap(32, 32).toImage());
}

} // namespace
