// The main window's pages, lists and row writers.
#include "platform/gui/ButtonKeys.h"
#include "shell/LinkLabel.h"
#include "shell/ListView.h"
#include "shell/PageButton.h"
#include "shell/SettingCheckBox.h"
#include "shell/basLV.h"
#include "shell/basMain.h"
#include "shell/frIcon.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/SeenByUsers.h"
#include "tests/support/WarningRecorder.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidgetItem>
#include <functional>
#include <gtest/gtest.h>

using ovtest::ShellHarness;
using ovtest::WarningRecorder;

namespace {

// Each test gets a fresh harness and starts the program with an empty command line, so the main
// window is built and loaded before the test body runs.
class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        basMain::Main(harness.program(), "");
        // Startup calls are cleared so that a test's log holds only the calls its own actions
        // cause.
        harness.log.clear();
        // Lets work queued during startup run now rather than in the middle of a test's first
        // check.
        QApplication::processEvents();
    }

    frMain& window() { return harness.program().mainWindow(); }

    // The page in front, by its panel's name; "" when none or more than one shows.
    QString visiblePage()
    {
        // Holds the first visible page's name; a second visible page ends the search with an empty
        // string. For example, PictureHome and Menu0 both visible gives "". Visibility is judged
        // relative to the window, so this works even when the window was never shown on screen.
        QString shown;
        for (QWidget* page :
            { window().PictureHome, window().Menu0, window().Menu1, window().Menu2, window().Menu3, window().Menu4 }) {
            if (page->isVisibleTo(&window())) {
                if (!shown.isEmpty())
                    return QString();
                shown = page->objectName();
            }
        }
        return shown;
    }

    // Visits each control a screen reader reaches from the window, down to the lists but
    // not into their rows and cells.
    void walkAccessibleTree(const std::function<void(QAccessibleInterface&)>& visit)
    {
        walkAccessibleTree(window(), visit);
    }

    // Walks from the top widget's accessible interface, visiting each node before its children. A
    // node with a table interface is visited but not entered, so rows, cells and headers are never
    // visited. Null children are skipped, and the walk stops twelve levels down.
    static void walkAccessibleTree(QWidget& top, const std::function<void(QAccessibleInterface&)>& visit)
    {
        std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* face, int depth) {
            if (face == nullptr || depth > 12)
                return;
            visit(*face);
            if (face->tableInterface() != nullptr)
                return;
            for (int i = 0; i < face->childCount(); ++i)
                walk(face->child(i), depth + 1);
        };
        walk(QAccessible::queryAccessibleInterface(&top), 0);
    }

    // Key clicks and focus checks need the window to be the active one. The assertion ends only
    // this helper, not the calling test.
    void showActive(QWidget& shown)
    {
        shown.show();
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    }

    ShellHarness harness;
};


// The home page is the only page in front after startup, and the window keeps its fixed size of
// 783 by 428.
TEST_F(MainWindow, OpensOnTheHomePage)
{
    EXPECT_EQ(visiblePage(), "PictureHome");
    EXPECT_EQ(window().size(), QSize(783, 428));
}

// A row of the trigger table: the action, the single page expected in front afterwards, and the
// exact harness log it should leave (empty when no service is called).
struct PageCase {
    const char* trigger;
    std::function<void(frMain&)> act;
    const char* page;
    std::vector<std::string> calls;
};

TEST_F(MainWindow, PageTriggersBringTheirPageToTheFront)
{
    // The cases run in order on one window. The Menu_Click(5) case expects Menu4 only because the
    // case before it left Menu4 in front: an index past the pages changes nothing.
    const std::vector<PageCase> cases = {
        { "Scan", [](frMain& w) { w.dcButton2->click(); }, "Menu0", {} },
        { "Setting", [](frMain& w) { w.dcButton3->click(); }, "Menu2", {} },
        { "Quarantine", [](frMain& w) { w.dcButton4->click(); }, "Menu3", { "LoadQuarantineList" } },
        { "Update", [](frMain& w) { w.dcButtonHelp->click(); }, "Menu4", {} },
        { "Home", [](frMain& w) { w.dcButton1->click(); }, "PictureHome", {} },
        { "Menu_Click(0)", [](frMain& w) { w.Menu_Click(0); }, "Menu0", {} },
        { "Menu_Click(1)", [](frMain& w) { w.Menu_Click(1); }, "Menu1", { "FillProcessList" } },
        { "Menu_Click(2)", [](frMain& w) { w.Menu_Click(2); }, "Menu2", {} },
        { "Menu_Click(3)", [](frMain& w) { w.Menu_Click(3); }, "Menu3", { "LoadQuarantineList" } },
        { "Menu_Click(4)", [](frMain& w) { w.Menu_Click(4); }, "Menu4", {} },
        { "Menu_Click(5) changes nothing", [](frMain& w) { w.Menu_Click(5); }, "Menu4", {} },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.trigger);
        // Cleared per case, so the expected calls belong to that trigger alone.
        harness.log.clear();
        each.act(window());
        EXPECT_EQ(visiblePage(), each.page);
        EXPECT_EQ(harness.log, each.calls);
    }
}

// The page buttons are the first Tab stops: Return or keypad Enter on one opens its page,
// as Space and a click do.
TEST_F(MainWindow, EnterOnAFocusedPageButtonOpensItsPage)
{
    // Set up before any key is sent. The loop below relies on Return and keypad Enter pressing the
    // focused button.
    platform::PressFocusedButtonsWithEnter();
    showActive(window());
    // This order makes each press change the page in front, and the run ends on the home page.
    const struct {
        PageButton* button;
        const char* page;
    } pages[] = { { window().dcButton2, "Menu0" }, { window().dcButton4, "Menu3" }, { window().dcButton3, "Menu2" },
        { window().dcButton1, "PictureHome" } };
    // Return is sent bare; Enter is sent with the keypad modifier, as a keypad sends it. Each key
    // goes to all four buttons, and the focus must stay on the pressed button.
    for (const auto& [key, modifiers] : { std::pair { Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier) },
             std::pair { Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier) } }) {
        for (const auto& each : pages) {
            SCOPED_TRACE(QKeySequence(key).toString().toStdString() + " on " + each.button->text().toStdString());
            each.button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(each.button, key, modifiers);
            EXPECT_EQ(visiblePage(), each.page);
            EXPECT_EQ(QApplication::focusWidget(), each.button);
        }
    }
}

// "View Result" goes with the panel it sits on: the focus goes to the result list it
// opens, not back to the first page button.
TEST_F(MainWindow, ViewResultHandsTheFocusToTheResultList)
{
    showActive(window());
    window().lvMal->addRow({ "Virus.A", "C:\\a.exe", "10", "Detected" }, 0);
    window().dcButton2->click();
    window().cmdVResult->setFocus(Qt::TabFocusReason);
    // Space on a focused push button presses it, as a user would from the keyboard.
    QTest::keyClick(window().cmdVResult, Qt::Key_Space);
    ASSERT_TRUE(window().picScan[1]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window().lvMal);
}

TEST_F(MainWindow, ToolsPageListsTheDrivesWithTheirLockStatus)
{
    // The sandbox drive lives until the end of the test. Opening the Tools page fills both
    // lvHarbex and drvList, and each must show exactly that one drive.
    ovtest::SandboxDrive drive;
    window().Menu_Click(1);
    ASSERT_EQ(window().lvHarbex->topLevelItemCount(), 1);
    EXPECT_EQ(window().lvHarbex->topLevelItem(0)->text(0), "C:\\");
    EXPECT_EQ(window().lvHarbex->topLevelItem(0)->text(1), "UnProtected");
    ASSERT_EQ(window().drvList->count(), 1);
    EXPECT_EQ(window().drvList->item(0)->text(), "C:\\");
}

TEST_F(MainWindow, ScanButtonShowsTheScanPanelAndResetsTheResultPanel)
{
    window().dcButton2->click();
    window().cmdVResult->click();
    EXPECT_FALSE(window().picScan[0]->isVisibleTo(&window()));
    EXPECT_TRUE(window().picScan[1]->isVisibleTo(&window()));
    // Moves the result panel away so the next Scan click can be seen to put it back at x 8.
    window().picScan[1]->move(300, 0);

    window().dcButton2->click();
    EXPECT_TRUE(window().picScan[0]->isVisibleTo(&window()));
    EXPECT_FALSE(window().picScan[1]->isVisibleTo(&window()));
    EXPECT_EQ(window().picScan[1]->x(), 8);

    // Back from the result panel returns to the scan panel, as the Scan button does.
    window().cmdVResult->click();
    window().cmdBack->click();
    EXPECT_TRUE(window().picScan[0]->isVisibleTo(&window()));
    EXPECT_FALSE(window().picScan[1]->isVisibleTo(&window()));
}

TEST_F(MainWindow, ToolsPageStartsOnTheProcessPanel)
{
    window().Menu_Click(1);
    EXPECT_TRUE(window().picTool[0]->isVisibleTo(&window()));
    EXPECT_FALSE(window().picTool[1]->isVisibleTo(&window()));
    // On the first Tools panel there is nothing to go back to: Back is disabled and Next enabled.
    EXPECT_FALSE(window().cBackM1->isEnabled());
    EXPECT_TRUE(window().cNextM1->isEnabled());
}

TEST_F(MainWindow, QuarantineRefillsFromEmptyOnEveryClick)
{
    // A row present before the click must be gone afterwards, since the click empties lvQuar
    // before it loads. The load here brings back no rows.
    basLV::AddQuarantineRow(*window().lvQuar, "b.exe", "C:\\a\\b.exe", "C:\\q\\1.Ovqr", "", 0, 18);
    window().dcButton4->click();
    EXPECT_EQ(window().lvQuar->topLevelItemCount(), 0);
}

TEST_F(MainWindow, AboutButtonsGoToTheirService)
{
    window().dcButtonAbout->click();
    window().cmdZKMBTeam->click();
    // The first call is logged from dcButtonAbout, the second, marked modal, from cmdZKMBTeam.
    EXPECT_EQ(harness.log, (std::vector<std::string> { "ShowAbout", "ShowAbout modal" }));
}

TEST_F(MainWindow, LinksTurnRedUnderTheMouseBlueAgainOnRequestAndOpenTheMakersPage)
{
    // The link starts without the red colour; a mouse move over it adds red.
    LinkLabel* link = window().lLink1;
    EXPECT_FALSE(link->styleSheet().contains("#ff0000"));
    QMouseEvent move(
        QEvent::MouseMove, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &move);
    EXPECT_TRUE(link->styleSheet().contains("#ff0000"));
    QApplication::sendEvent(window().lLink2, &move);
    // Both links were hovered, and SetLinksBlue must give each the exact blue style sheet, not
    // merely remove red.
    window().SetLinksBlue();
    for (const LinkLabel* each : { window().lLink1, window().lLink2 })
        EXPECT_EQ(each->styleSheet(), "color: #0000ff;") << each->objectName().toStdString();
    QApplication::sendEvent(link, &move);

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    // A left-button release on lLink2 and a click on kvbutton2 each open the same page, so the
    // same address is logged twice, in that order.
    QApplication::sendEvent(window().lLink2, &release);
    window().kvbutton2->click();
    EXPECT_EQ(harness.opened, (std::vector<std::string> { "https://orvalis.example/", "https://orvalis.example/" }));
}

// A screen reader walks the whole window, rows and cells included, after each way of
// reaching a page: nothing that nobody can see (hidden, on a hidden page, outside the
// window or its page) is said to show, and nothing unseen is said to hold the focus.
TEST_F(MainWindow, AScreenReaderWalkFindsNothingShowingThatNobodySees)
{
    // Shown without waiting to become active; the check concerns what is reported as showing, not
    // key input.
    window().show();
    window().activateWindow();
    frMain& w = window();
    w.lvVirLst->addRow({ "Virus.A" }, 0);
    w.lvProcess->addRow({ "sleep", "/usr/bin/sleep", "42" }, 0);
    w.lvMal->addRow({ "Virus.A", "C:\\a.exe", "10", "Detected" }, 0);
    // Cases run in order on one window. "Home after the Update page" checks that leaving a page
    // placed outside the window leaves nothing of it reported as showing.
    struct Case {
        const char* situation;
        std::function<void()> reach;
    };
    const Case cases[] = {
        { "the Home page", [&] { w.dcButton1->click(); } },
        { "the Setting page, with controls beyond the page's right edge", [&] { w.dcButton3->click(); } },
        { "the Update page, placed outside the window", [&] { w.dcButtonHelp_Click(); } },
        { "Home after the Update page", [&] { w.dcButton1->click(); } },
        { "the Tools page, placed outside the window", [&] { w.Menu_Click(1); } },
        { "the results left by Back with a focused row", [&] {
             w.dcButton2->click();
             w.cmdVResult_Click();
             w.lvMal->setFocus();
             w.lvMal->setCurrentItem(w.lvMal->topLevelItem(0));
             QApplication::processEvents();
             w.cmdBack->click();
         } },
        { "the Quarantine page", [&] { w.dcButton4->click(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        c.reach();
        QApplication::processEvents();
        // Names of every object reported as showing although no user can see it; they are joined
        // into the failure message.
        const QStringList unseen = ovtest::ShowingUnseen(w);
        EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1String(", ")).toStdString();
    }
    // Back on the Setting page, these five widgets lie outside the window or its page and must be
    // reported offscreen. The label is looked up by name and may be null, so it is checked before
    // use.
    w.dcButton3->click();
    for (QWidget* offPage : { static_cast<QWidget*>(w.findChild<QLabel*>(QStringLiteral("lTotalSetting"))),
             static_cast<QWidget*>(w.kvbutton12), static_cast<QWidget*>(w.dcButtonAbout),
             static_cast<QWidget*>(w.dcButtonHelp), static_cast<QWidget*>(w.lLink1) }) {
        ASSERT_NE(offPage, nullptr);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(offPage)->state().offscreen)
            << offPage->objectName().toStdString();
    }
}

// Tab from the first control visits the controls the user sees, in their order, and
// comes back round to the first: never the page buttons, links or page controls placed
// outside the window or its page.
TEST_F(MainWindow, TabVisitsOnlyTheControlsTheUserSeesInTheirOrder)
{
    window().show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    struct Case {
        const char* page;
        std::function<void(frMain&)> reach;
        QStringList stops;
    };
    // The expected Tab order of the page buttons, which differs from their numbering: dcButton3
    // comes last.
    const QStringList pageButtons = { "dcButton1", "dcButton2", "dcButton4", "dcButton3" };
    const Case cases[] = {
        { "Home", [](frMain& w) { w.dcButton1->click(); }, pageButtons },
        { "Setting", [](frMain& w) { w.dcButton3->click(); },
            pageButtons + QStringList { "ck(1)", "ck(2)", "ck(3)", "ck(4)", "ck(5)", "ck(6)", "ck(7)", "cmdSSet" } },
        { "Update", [](frMain& w) { w.dcButtonHelp_Click(); }, pageButtons },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.reach(window());
        // Asks for as many presses as there are stops. A correct order yields the stops plus the
        // first one again, showing that Tab wraps round. Home, with four stops, gives dcButton1,
        // dcButton2, dcButton4, dcButton3, dcButton1.
        const QStringList stops = ovtest::TabStops(*window().dcButton1, static_cast<int>(c.stops.size()));
        EXPECT_EQ(stops, c.stops + QStringList { c.stops.front() }) << stops.join(QLatin1String(", ")).toStdString();
    }
}

// A screen reader asks each list for its first row (is it selected, which cell stands
// under each column header) and for the child after the last; an empty list answers
// "none" without Qt printing a warning, and still offers its column headers.
TEST_F(MainWindow, AScreenReaderAsksEmptyListsForRowsWithoutWarnings)
{
    window().show();
    QApplication::processEvents();
    // Recording starts after showing the window, so only warnings raised by the questions below
    // count.
    WarningRecorder recorder;
    QStringList emptyLists;
    walkAccessibleTree([&](QAccessibleInterface& face) {
        QAccessibleTableInterface* table = face.tableInterface();
        // Only lists with no rows are questioned here; lists with rows are covered by the next
        // test.
        if (table == nullptr || table->rowCount() != 0)
            return;
        const QString name = face.object()->objectName();
        emptyLists.push_back(name);
        SCOPED_TRACE(name.toStdString());
        // An empty list's children are just its column header cells, one per column.
        if (qobject_cast<ListView*>(face.object()) != nullptr) {
            EXPECT_EQ(face.childCount(), table->columnCount());
        }
        for (int column = 0; column < table->columnCount(); ++column)
            EXPECT_EQ(table->cellAt(0, column), nullptr);
        // Any child an empty list has must be a column header.
        for (int i = 0; i < face.childCount(); ++i) { // only column headers, where the list has them
            QAccessibleInterface* header = face.child(i);
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        }
        EXPECT_FALSE(table->isRowSelected(0));
        EXPECT_FALSE(table->selectRow(0));
        EXPECT_TRUE(table->rowDescription(0).isEmpty());
        // One past the last child must answer null rather than warn.
        EXPECT_EQ(face.child(face.childCount()), nullptr);
    });
    // These four lists must be among the empty ones found; other lists may be empty too.
    for (const char* name : { "lvQuar", "lvProcess", "lvHarbex", "lvVirLst" })
        EXPECT_TRUE(emptyLists.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(recorder.warnings.isEmpty()) << recorder.printed();
}

// The same questions put to a list with rows find its rows and cells, and none past the
// last; once emptied again, it answers as an empty list.
TEST_F(MainWindow, AScreenReaderFindsTheRowsAndCellsOfAListWithRows)
{
    window().show();
    ListView& list = *window().lvQuar;
    // Three columns and two rows; making the second row current also selects it, which is what
    // isRowSelected reports.
    list.addRow({ "a.exe", "/old/a.exe", "/quar/a" }, 0);
    list.addRow({ "b.exe", "/old/b.exe", "/quar/b" }, 0);
    list.setCurrentItem(list.topLevelItem(1));
    QApplication::processEvents();
    WarningRecorder recorder;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&list);
    QAccessibleTableInterface* table = face->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_FALSE(table->isRowSelected(0));
    EXPECT_TRUE(table->isRowSelected(1));
    QAccessibleInterface* cell = table->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "/quar/b");
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    // Only column 2's header belongs to this cell; its text is that column's caption.
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->text(QAccessible::Name), "Quar Path");
    // Qt keeps no header cell it hands out; only its cache may delete one.
    for (QAccessibleInterface* header : headers)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    // Children are numbered headers first, then cells row by row: 3 headers plus 2 rows of 3 cells
    // gives 9. Child 3 is the first cell of row 0, and cell (1, 2) is at 3 + 3 + 2 = 8.
    EXPECT_EQ(face->childCount(), 9); // a header row and two rows of three cells
    ASSERT_NE(face->child(3), nullptr);
    EXPECT_EQ(face->child(3)->text(QAccessible::Name), "a.exe");
    EXPECT_EQ(face->indexOfChild(cell), 8);
    // Row 2 and column 3 are one past the ends, so both answer null.
    EXPECT_EQ(table->cellAt(2, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, 3), nullptr);
    EXPECT_EQ(face->child(9), nullptr);

    // After clearing, only the three header cells remain as children, and the same table interface
    // reports no rows.
    list.clear();
    QApplication::processEvents();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->cellAt(0, 0), nullptr);
    EXPECT_FALSE(table->isRowSelected(0));
    EXPECT_EQ(face->childCount(), 3);
    EXPECT_TRUE(recorder.warnings.isEmpty()) << recorder.printed();
}

// Every list a user may see is told to a screen reader by a name, on whichever page
// it stands and in the protection window.
TEST_F(MainWindow, NoListGoesUnnamed)
{
    QStringList lists;
    // Both the main window and the protection window are walked.
    for (QWidget* top : { static_cast<QWidget*>(&window()), static_cast<QWidget*>(&harness.program().protectionWindow()) }) {
        walkAccessibleTree(*top, [&](QAccessibleInterface& face) {
            // Only tables are checked. isHidden is true only for a widget hidden on its own, so
            // lists on pages not in front are still checked.
            if (face.tableInterface() == nullptr || static_cast<QWidget*>(face.object())->isHidden())
                return;
            lists.push_back(face.object()->objectName());
            EXPECT_FALSE(face.text(QAccessible::Name).trimmed().isEmpty()) << face.object()->objectName().toStdString();
        });
    }
    // Sorted so the comparison does not depend on walk order; exactly these six lists must be
    // found.
    lists.sort();
    EXPECT_EQ(lists, (QStringList { "lvHarbex", "lvMal", "lvProcess", "lvQuar", "lvRTP", "lvVirLst" }));
}

// After Tab has left a list with a current row, the control Tab reached is the one object
// of the window that says it has the focus.
TEST_F(MainWindow, OnlyTheControlTabReachesClaimsTheFocusAfterAList)
{
    frRTP& protection = harness.program().protectionWindow();
    const struct {
        const char* list;
        QWidget* top;
        ListView* view;
        std::function<void()> reach;
    } cases[] = {
        { "results", &window(), window().lvMal,
            [&] {
                window().dcButton2->click();
                window().cmdVResult->click();
            } },
        { "quarantine", &window(), window().lvQuar, [&] { window().dcButton4->click(); } },
        { "protection", &protection, protection.lvRTP, [] {} },
    };
    // For each case the list's top window is made active, the list's page is reached, and two rows
    // are added. The list gets the focus as Tab would give it, with its second row current.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        showActive(*c.top);
        c.reach();
        c.view->addRow({ "a", "b", "c", "d" }, 0);
        c.view->addRow({ "e", "f", "g", "h" }, 0);
        c.view->setFocus(Qt::TabFocusReason);
        c.view->setCurrentItem(c.view->topLevelItem(1));
        QTest::keyClick(c.view, Qt::Key_Tab);
        // Tab must have moved the focus out of the list to some control.
        QWidget* reached = QApplication::focusWidget();
        ASSERT_NE(reached, nullptr);
        ASSERT_NE(reached, c.view);
        // Exactly one object of the top window, the reached control, may report the focus; the
        // list's current row must no longer claim it.
        EXPECT_EQ(ovtest::FocusedObjects(*c.top), QStringList { reached->objectName() });
    }
}

// A screen reader announces a window as a frame and a dialog as a dialog.
TEST_F(MainWindow, TheWindowsAreFramesAndAboutIsADialog)
{
    // Built with the main window as parent and true as its second argument; it must be reported as
    // a dialog, while both top windows are reported as windows.
    frIcon about(&window(), true);
    const struct {
        QWidget* window;
        QAccessible::Role role;
    } cases[] = { { &window(), QAccessible::Window }, { &harness.program().protectionWindow(), QAccessible::Window },
        { &about, QAccessible::Dialog } };
    for (const auto& c : cases)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c.window)->role(), c.role) << c.window->objectName().toStdString();
}

// One expected list setup: header texts with pixel widths, whether a new row carries a check box,
// the selection mode and the number of images the list holds.
struct ListCase {
    const char* name;
    std::vector<std::pair<QString, int>> columns; // text, width in pixels
    bool checkBoxes;
    QAbstractItemView::SelectionMode selection;
    int icons;
};

TEST_F(MainWindow, ListsGetTheirColumnsStylesAndIcons)
{
    const std::vector<ListCase> cases = {
        { "lvMal", { { "Virus Name", 147 }, { "Virus Path", 333 }, { "Size [B]", 87 }, { "Virus Status", 213 } }, true,
            QAbstractItemView::SingleSelection, 4 },
        { "lvQuar", { { "File Name", 147 }, { "File old Path", 333 }, { "Quar Path", 333 } }, false,
            QAbstractItemView::SingleSelection, 1 },
        { "lvVirLst", { { "Virus Name", 147 } }, false, QAbstractItemView::SingleSelection, 1 },
        { "lvProcess",
            { { "Process Name", 147 }, { "PID", 67 }, { "Process Path", 333 }, { "Size[Kb]", 87 }, { "Status", 100 } },
            false, QAbstractItemView::ExtendedSelection, 0 },
        { "lvHarbex", { { "Drive Name", 200 }, { "Status", 233 } }, true, QAbstractItemView::ExtendedSelection, 2 },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto* list = window().findChild<ListView*>(each.name);
        ASSERT_NE(list, nullptr);
        // The column count is asserted first, so the loop indexes the expected columns only when
        // the sizes match.
        ASSERT_EQ(list->columnCount(), static_cast<int>(each.columns.size()));
        for (int i = 0; i < list->columnCount(); ++i) {
            EXPECT_EQ(list->headerItem()->text(i), each.columns[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(list->columnWidth(i), each.columns[static_cast<std::size_t>(i)].second);
        }
        EXPECT_EQ(list->selectionMode(), each.selection);
        EXPECT_EQ(list->imageCount(), each.icons);
        // A row with one text is enough: a check state on column 0 is present only on lists with
        // check boxes.
        QTreeWidgetItem* row = list->addRow({ "x" }, 0);
        EXPECT_EQ(row->data(0, Qt::CheckStateRole).isValid(), each.checkBoxes);
    }
}

TEST_F(MainWindow, ProtectionListMatchesTheResultListAndIsKeptAcrossReloads)
{
    // A row added to lvRTP must survive closing the main window and building it again through
    // mainWindow(). The list keeps its four columns, its four images and its row.
    ListView* protection = harness.program().protectionWindow().lvRTP;
    basLV::AddDetectionRow(*protection, "W32.Test", "C:\\x.exe", "10", "Valid\\ Not Deleted", 0, 18);
    window().close();
    harness.program().mainWindow();
    EXPECT_EQ(protection->columnCount(), 4);
    EXPECT_EQ(protection->imageCount(), 4);
    EXPECT_EQ(protection->topLevelItemCount(), 1);
}

TEST_F(MainWindow, DetectionRowHoldsItsColumnsAndStatusIcon)
{
    ListView& list = *window().lvMal;
    // The argument before the threshold picks the status icon: 0 gives pic[0], and 3 on the second
    // row gives pic[3]. Icons are compared as 16 by 16 images.
    basLV::AddDetectionRow(list, "W32.Test", "c:\\dir\\file.exe", "4096", "Valid\\ Not Deleted", 0, 18);
    basLV::AddDetectionRow(list, "W32.Other", "c:\\dir\\gone.exe", "1", "Invalid File !", 3, 18);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    QTreeWidgetItem* row = list.topLevelItem(0);
    EXPECT_EQ(row->text(0), "W32.Test");
    EXPECT_EQ(row->text(1), "c:\\dir\\file.exe");
    EXPECT_EQ(row->text(2), "4096");
    EXPECT_EQ(row->text(3), "Valid\\ Not Deleted");
    EXPECT_EQ(row->checkState(0), Qt::Unchecked);
    EXPECT_EQ(row->icon(0).pixmap(16, 16).toImage(), window().pic[0]->pixmap().toImage());
    EXPECT_EQ(list.topLevelItem(1)->icon(0).pixmap(16, 16).toImage(), window().pic[3]->pixmap().toImage());
    // Only the horizontal part of the alignment is compared: the size column is right-aligned.
    EXPECT_EQ(row->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// The result panel is opened first so the list is laid out and its scroll bar has a range.
TEST_F(MainWindow, RowsBeyondTheThresholdScrollTheList)
{
    window().dcButton2->click();
    window().cmdVResult->click();
    QApplication::processEvents();
    ListView& list = *window().lvMal;
    QScrollBar* bar = list.verticalScrollBar();
    for (int i = 1; i <= 18; ++i)
        basLV::AddDetectionRow(list, "W32.Test", "c:\\f" + std::to_string(i), "1", "Valid\\ Not Deleted", 0, 18);
    // With the threshold argument at 18, eighteen rows leave the list unscrolled. Each row beyond
    // moves the bar by 25: 19 rows give 25, 20 give 50.
    EXPECT_EQ(bar->value(), 0);
    basLV::AddDetectionRow(list, "W32.Test", "c:\\f19", "1", "Valid\\ Not Deleted", 0, 18);
    EXPECT_EQ(bar->value(), 25);
    basLV::AddDetectionRow(list, "W32.Test", "c:\\f20", "1", "Valid\\ Not Deleted", 0, 18);
    EXPECT_EQ(bar->value(), 50);
}

TEST_F(MainWindow, QuarantineRowUsesTheQuarantineIcon)
{
    basLV::AddQuarantineRow(*window().lvQuar, "b.exe", "C:\\a\\b.exe", "C:\\p\\Quarantine\\1.Ovqr", "", 0, 18);
    QTreeWidgetItem* row = window().lvQuar->topLevelItem(0);
    EXPECT_EQ(row->text(0), "b.exe");
    EXPECT_EQ(row->text(1), "C:\\a\\b.exe");
    EXPECT_EQ(row->text(2), "C:\\p\\Quarantine\\1.Ovqr");
    EXPECT_EQ(row->icon(0).pixmap(16, 16).toImage(), window().pic[4]->pixmap().toImage());
}

// The texts of one column, from the top row down, in the order currently shown.
std::vector<QString> column(const ListView& list, int index)
{
    std::vector<QString> texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts.push_back(list.topLevelItem(i)->text(index));
    return texts;
}

TEST_F(MainWindow, HeaderClicksSortAscendingThenToggleAndResetOnAnotherColumn)
{
    ListView& list = *window().lvMal;
    basLV::AddDetectionRow(list, "B", "c:\\2", "1", "s", 0, 18);
    basLV::AddDetectionRow(list, "A", "c:\\3", "1", "s", 0, 18);
    basLV::AddDetectionRow(list, "C", "c:\\1", "1", "s", 0, 18);
    QHeaderView* header = list.header();

    // Header clicks are simulated by emitting the section's clicked signal. Two clicks on the same
    // column sort ascending, then descending.
    emit header->sectionClicked(1);
    EXPECT_EQ(column(list, 1), (std::vector<QString> { "c:\\1", "c:\\2", "c:\\3" }));
    emit header->sectionClicked(1);
    EXPECT_EQ(column(list, 1), (std::vector<QString> { "c:\\3", "c:\\2", "c:\\1" }));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    emit header->sectionClicked(0);
    EXPECT_EQ(column(list, 0), (std::vector<QString> { "A", "B", "C" }));
    // After another column was sorted, coming back to column 1 starts ascending again rather than
    // toggling from its last order.
    emit header->sectionClicked(1);
    EXPECT_EQ(column(list, 1), (std::vector<QString> { "c:\\1", "c:\\2", "c:\\3" }));
}

TEST_F(MainWindow, ProtectionListNeverSorts)
{
    ListView& list = *harness.program().protectionWindow().lvRTP;
    basLV::AddDetectionRow(list, "B", "c:\\b", "1", "s", 0, 18);
    basLV::AddDetectionRow(list, "A", "c:\\a", "1", "s", 0, 18);
    // Rows stay in the order they were added, even after a header click.
    emit list.header()->sectionClicked(0);
    EXPECT_EQ(column(list, 0), (std::vector<QString> { "B", "A" }));
}

TEST_F(MainWindow, SignatureListStaysSortedAsRowsArrive)
{
    ListView& list = *window().lvVirLst;
    // Rows added in no order come out sorted by name, with no header click.
    for (const char* name : { "Trojan.B", "Adware.A", "Worm.C", "Trojan.A" })
        list.addRow({ name }, 0);
    EXPECT_EQ(column(list, 0), (std::vector<QString> { "Adware.A", "Trojan.A", "Trojan.B", "Worm.C" }));
}

TEST_F(MainWindow, SettingCheckBoxesCarryTheirCaptions)
{
    const std::vector<QString> captions
        = { "Filter by Extention", "Filter by Size", "Use Heuristic Function for more Accurate Scanning",
              "Run on Start-Up", "Enable Context Menu on Explorer", "Auto Scan FlashDisk", "Enable Ov Protection" };
    // Switches and captions are in the same order; the i-th switch's box is named ck(i+1).
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        const SettingCheckBox& box = window().switchBox(Switches[i].name);
        EXPECT_EQ(box.text(), captions[i]);
        EXPECT_EQ(box.objectName(), QStringLiteral("ck(%1)").arg(i + 1));
    }
    // A ck(0) box exists but is never visible; it is looked up by name and used directly.
    EXPECT_FALSE(window().findChild<QWidget*>(QStringLiteral("ck(0)"))->isVisibleTo(&window()));
}

} // namespace

namespace {

// Pixels of a rectangle of the image that stand out from the colour at its left edge:
// the text drawn on a cell's background.
int StandingOutPixels(const QImage& image, const QRect& rect)
{
    // The background is sampled two pixels inside the left edge at mid-height. Pixels count when
    // their summed red, green and blue distance from it exceeds 150, which is why black text on
    // white (765) counts but a faint grey of 230 on white (75) does not. A two-pixel margin at top
    // and bottom and four at the left keep the row's edges out of the count.
    const QColor background = image.pixelColor(rect.left() + 2, rect.center().y());
    int count = 0;
    for (int y = rect.top() + 2; y < rect.bottom() - 1; ++y) {
        for (int x = rect.left() + 4; x < rect.right() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int distance = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                + std::abs(c.blue() - background.blue());
            count += distance > 150 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST_F(MainWindow, ASelectedRowKeepsItsTextInEveryList)
{
    struct Case {
        const char* name;
        std::function<ListView&()> list;
    };
    const Case cases[] = {
        { "lvMal", [this]() -> ListView& { return *window().lvMal; } },
        { "lvQuar", [this]() -> ListView& { return *window().lvQuar; } },
        { "lvRTP", [this]() -> ListView& { return *harness.program().protectionWindow().lvRTP; } },
    };
    // Each list is cleared and given the same two rows, with the first both current and selected.
    for (const Case& c : cases) {
        ListView& list = c.list();
        list.clear();
        list.addRow({ "W32.Test", "c:\\windows\\system32\\selected.exe", "4096" }, 0);
        list.addRow({ "W32.Test", "c:\\windows\\system32\\other.exe", "4096" }, 0);
        list.setCurrentItem(list.topLevelItem(0));
        list.topLevelItem(0)->setSelected(true);
        ASSERT_TRUE(list.topLevelItem(0)->isSelected()) << c.name;
        // Only the viewport is grabbed; the image is saved to the screenshot folder, named after
        // the list, for inspection.
        const QImage image = list.viewport()->grab().toImage();
        QDir().mkpath(QStringLiteral(OV_SCREENSHOT_DIR));
        image.save(QStringLiteral(OV_SCREENSHOT_DIR "/selected-row-%1.png").arg(QLatin1String(c.name)));
        // Both rectangles are cut to column 1, where the path texts sit.
        const QRect selected
            = list.visualItemRect(list.topLevelItem(0))
                  .intersected(QRect(list.columnViewportPosition(1), 0, list.columnWidth(1), image.height()));
        const QRect other
            = list.visualItemRect(list.topLevelItem(1))
                  .intersected(QRect(list.columnViewportPosition(1), 0, list.columnWidth(1), image.height()));
        // The unselected row sets the scale: its path must show more than 30 standing-out pixels.
        // The selected row must keep at least half of that, and its background must differ so the
        // selection shows.
        const int textPixels = StandingOutPixels(image, other);
        EXPECT_GT(textPixels, 30) << c.name;
        EXPECT_GT(StandingOutPixels(image, selected), textPixels / 2) << c.name;
        EXPECT_NE(image.pixelColor(selected.left() + 2, selected.center().y()),
            image.pixelColor(other.left() + 2, other.center().y()))
            << c.name << ": the selection shows";
    }
}

TEST_F(MainWindow, APageButtonShowsWhenItHasTheKeyboardFocus)
{
    window().show();
    window().activateWindow();
    QApplication::processEvents();
    PageButton* scan = window().dcButton2;
    window().dcButton1->setFocus();
    QApplication::processEvents();
    // The button is grabbed once without the focus and once with it, with events processed in
    // between so each grab shows the repainted state.
    ASSERT_FALSE(scan->hasFocus());
    const QImage without = scan->grab().toImage();
    scan->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(scan->hasFocus());
    const QImage with = scan->grab().toImage();
    int differing = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x)
            differing += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
    }
    // A dotted frame around the face, not a stray pixel or two.
    EXPECT_GT(differing, (with.width() + with.height()) / 2);
}

TEST_F(MainWindow, TheProtectionWindowsButtonsNeitherOverlapNorClipTheirCaptions)
{
    frRTP& protection = harness.program().protectionWindow();
    QList<QPushButton*> buttons;
    // The five buttons of the bottom row are picked out as those whose top edge is at y 200.
    for (QPushButton* button : protection.findChildren<QPushButton*>()) {
        if (button->geometry().top() == 200)
            buttons.append(button);
    }
    ASSERT_EQ(buttons.size(), 5);
    // Each ordered pair is compared, so an overlap is reported from both buttons' side.
    for (QPushButton* a : buttons) {
        for (QPushButton* b : buttons) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->text().toStdString() << " and " << b->text().toStdString();
            }
        }
    }
    EXPECT_EQ(ovtest::ClippedCaptions(protection), std::vector<std::string> {});
}

TEST_F(MainWindow, EveryCaptionOfTheAboutWindowFits)
{
    // Built without a parent and with false as its second argument; every caption must fit its
    // control.
    frIcon about(nullptr, false);
    EXPECT_EQ(ovtest::ClippedCaptions(about), std::vector<std::string> {});
}
