// The process manager's window on the test's own children: its rows, the module rows of
// the expanded process, the kills and the folder command, and Esc during a scan.
#include "tools/process-manager/frProcess.h"
#include "controls/button/Button.h"
#include "controls/common/FormSettings.h"
#include "platform/Drives.h"
#include "platform/gui/ClassicFonts.h"
#include "platform/gui/ProgramIcons.h"
#include "platform/gui/ProgramWindow.h"
#include "platform/icons/ShellIcons.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/ModalKeys.h"
#include "tests/support/RunAsProgram.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SeenByUsers.h"
#include "tests/support/Sleepers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using ovtest::ChildProcess;

// Column indexes of ListView1, in display order, used with text, foreground and icon.
enum Column { FileName, Path, ProcessId, Modules };

// Under a real display, ORVALIS_SCREENSHOTS names a folder that gets a picture of the window.
void screenshot(QWidget& window, const char* name)
{
    // A picture is saved only when the variable is set, as <folder>/<name>.png. Otherwise nothing
    // is written.
    if (const char* folder = std::getenv("ORVALIS_SCREENSHOTS"))
        window.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/%1.png").arg(QString::fromLatin1(name)));
}

// Fixture that keeps the window in a QPointer, which goes null when the window is deleted, so
// tests can see deferred deletion take place.
class ProcessWindow : public testing::Test {
protected:
    ProcessWindow()
    {
        // Program files get a plain square as the icon theme's program icon.
        platform::SetFileIconProvider([](const std::filesystem::path&, int size) {
            // Every pixel is 0x2060C0 with a zero mask, so each program gets the same opaque
            // square.
            const auto pixels = static_cast<std::size_t>(size * size);
            return std::optional(platform::IconImage { size, size, std::vector<std::uint32_t>(pixels, 0x2060C0),
                std::vector<std::uint8_t>(pixels, 0), false });
        });
    }
    ~ProcessWindow() override
    {
        // If the window already deleted itself, the QPointer is null and deleting null does
        // nothing.
        delete window.data();
        platform::SetFileIconProvider({});
    }

    // showPopup is replaced before show and Form_Load, so every menu request is counted instead of
    // opening a modal popup that would block.
    void load()
    {
        window = new frProcess(boxes);
        window->showPopup = [this](QMenu&) { ++popups; };
        window->show();
        window->Form_Load();
    }

    QTreeWidget& list() { return *window->ListView1; }

    // Loads the window over two sleepers; the action runs at the scan's second letting
    // events through, after the first process was reported.
    void loadActingDuringTheScan(const std::function<void()>& action)
    {
        auto first = ovtest::RunSleeper(ovtest::Sleeper(folder, "one"));
        auto second = ovtest::RunSleeper(ovtest::Sleeper(folder, "two"));
        window = new frProcess(boxes);
        int pumps = 0;
        ovtest::ScopedEventPump pump([&] {
            // The action runs on the second pump only. The QPointer check skips it if the window
            // is already gone.
            if (++pumps == 2 && window)
                action();
        });
        // Form_Load scans in place, so the pump hook, and with it the action, runs inside this
        // call.
        window->Form_Load();
    }

    // Matches on the ProcessId column. Module rows have an empty id, so they never match, and -1
    // means no row.
    int rowOf(pid_t id)
    {
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            if (list().topLevelItem(i)->text(ProcessId) == QString::number(id))
                return i;
        }
        return -1;
    }
    QTreeWidgetItem& row(int index) { return *list().topLevelItem(index); }

    void select(int index) { list().setCurrentItem(list().topLevelItem(index)); }

    std::vector<std::string> shownTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown)
            texts.push_back(box.text);
        return texts;
    }

    // The scope comes first, and boxes outlives the window: the destructor body deletes the window
    // before any member is destroyed.
    ovtest::ScopedProcessScope scope { ::getpid() };
    ovtest::TempFolder folder;
    // Records every box shown (text, title, style) and answers each one from the answers list.
    ovtest::ScriptedMessageBoxes boxes;
    QPointer<frProcess> window;
    int popups = 0;
};

TEST_F(ProcessWindow, ListsEachProcessWithItsIconPathIdAndModuleCountInItsColours)
{
    const auto first = ovtest::Sleeper(folder, "a/twin");
    const auto second = ovtest::Sleeper(folder, "b/twin");
    auto one = ovtest::RunSleeper(first);
    auto other = ovtest::RunSleeper(second);
    // An ended child maps no executable, so it is listed only as a system process.
    auto ended = ChildProcess::Ended();
    load();

    EXPECT_EQ(list().topLevelItemCount(), 3); // this test and the two twins
    EXPECT_EQ(window->NUMPROC->text(), "3");
    const int at = rowOf(one.id());
    ASSERT_GE(at, 0);
    EXPECT_EQ(row(at).text(FileName), "twin");
    EXPECT_EQ(row(at).text(Path).toStdString(), platform::ShownPathOf(first));
    EXPECT_EQ(row(at).toolTip(Path), row(at).text(Path));
    const auto* listed = window->scanner()->ListedProcess(one.id());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(row(at).text(Modules).toInt(), static_cast<int>(platform::ExecutableModules(*listed).size()));
    // The file name is drawn in blue and the id in red.
    EXPECT_EQ(row(at).foreground(FileName).color(), QColor(0, 0, 255));
    EXPECT_EQ(row(at).foreground(ProcessId).color(), QColor(255, 0, 0));
    EXPECT_FALSE(row(at).icon(FileName).isNull());
    // Two processes of one name: two rows, one icon.
    const int twin = rowOf(other.id());
    ASSERT_GE(twin, 0);
    // Equal cache keys show the second "twin" row reuses the very same QIcon rather than a fresh
    // lookup with the same pixels.
    EXPECT_EQ(row(twin).icon(FileName).cacheKey(), row(at).icon(FileName).cacheKey());
    EXPECT_EQ(rowOf(ended.id()), -1);

    window->Check1->click(); // system processes shown, and the list made again
    const int system = rowOf(ended.id());
    ASSERT_GE(system, 0);
    EXPECT_EQ(row(system).text(Path), "SYSTEM");
    EXPECT_EQ(row(system).text(Modules), "1");
    // The system row shows the path "SYSTEM", a module count of 1, and no icon.
    EXPECT_TRUE(row(system).icon(FileName).isNull());
    EXPECT_EQ(window->NUMPROC->text(), "4");
}

TEST_F(ProcessWindow, ClickingAProcessListsItsModulesInGreenBelowItAndClickingAgainOrAModuleCollapses)
{
    auto napper = ovtest::RunSleeper(ovtest::Sleeper(folder, "napper"));
    auto loader = ChildProcess::LoadLibrary(OV_PROJECT_LIBRARY);
    load();
    const int count = list().topLevelItemCount();
    const int at = rowOf(loader.id());
    ASSERT_GE(at, 0);
    // While Check2 (Show DLLs) is unchecked, clicking a process adds no rows.
    window->ListView1_ItemClick(&row(at));
    EXPECT_EQ(list().topLevelItemCount(), count) << "modules are listed only while Show DLLs is checked";

    // Checking Show DLLs also relabels Command2 to "Refresh".
    window->Check2->click();
    EXPECT_EQ(window->Command2->text(), "Refresh");
    EXPECT_EQ(list().topLevelItemCount(), count) << "checking Show DLLs refreshes nothing";
    ASSERT_EQ(rowOf(loader.id()), at);
    window->ListView1_ItemClick(&row(at));
    const auto* listed = window->scanner()->ListedProcess(loader.id());
    ASSERT_NE(listed, nullptr);
    const auto modules = platform::ExecutableModules(*listed);
    ASSERT_GT(modules.size(), 1u);
    // Expanding adds modules.size() - 1 rows, because entry 0 is not listed. For example, 5
    // modules put 4 green rows below the process.
    ASSERT_EQ(list().topLevelItemCount(), count + static_cast<int>(modules.size()) - 1);
    // The process row's Modules column still shows the full count, entry 0 included.
    EXPECT_EQ(row(at).text(Modules).toInt(), static_cast<int>(modules.size()));
    EXPECT_EQ(list().currentItem(), &row(at));
    for (std::size_t i = 1; i < modules.size(); ++i) {
        const QTreeWidgetItem& module = row(at + static_cast<int>(i));
        EXPECT_EQ(module.text(Path).toStdString(), platform::ShownPathOf(modules[i].path));
        EXPECT_EQ(module.text(FileName).toStdString(), std::filesystem::path(modules[i].path).filename().string());
        // Module rows leave the id empty, which is why rowOf never lands on them.
        EXPECT_EQ(module.text(ProcessId), "");
        EXPECT_EQ(module.foreground(FileName).color(), QColor(0, 150, 0));
    }
    screenshot(*window, "process-manager-expanded");

    window->ListView1_ItemClick(&row(at + 1)); // a module row collapses
    EXPECT_EQ(list().topLevelItemCount(), count);
    // The row that took the clicked place, none where the process was the last.
    EXPECT_EQ(list().currentItem(), list().topLevelItem(at + 1));
    // After a collapse, clicking the process expands it again.
    window->ListView1_ItemClick(&row(at));
    EXPECT_GT(list().topLevelItemCount(), count);
    window->ListView1_ItemClick(&row(at)); // the same row again collapses
    EXPECT_EQ(list().topLevelItemCount(), count);
}

TEST_F(ProcessWindow, TheSelectedProcessEndsOnlyOnYes)
{
    auto child = ovtest::RunSleeper(ovtest::Sleeper(folder, "victim"));
    load();
    window->mnSele_Click(); // nothing selected: nothing asked
    EXPECT_TRUE(boxes.shown.empty());
    select(rowOf(child.id()));
    // Both No and Cancel leave the child running. Each trigger shows exactly one question.
    for (const std::int32_t answer : { platform::vbNo, platform::vbCancel }) {
        boxes.answers = { answer };
        window->mnSele->trigger();
        EXPECT_TRUE(child.running());
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "Yakin Untuk Membunuh Proses terpilih ini ??");
    EXPECT_EQ(boxes.shown[0].title, "Terminate Process");
    // Yes, No and Cancel buttons with an exclamation icon, and the second button, No, as the
    // default.
    EXPECT_EQ(boxes.shown[0].style, platform::vbYesNoCancel | platform::vbExclamation | platform::vbDefaultButton2);

    boxes.answers = { platform::vbYes };
    window->mnSele->trigger();
    // Yes sends SIGTERM and refreshes the list without that row. Only the question box appears, so
    // three boxes in all.
    EXPECT_EQ(child.waitForSignal(), SIGTERM);
    EXPECT_EQ(rowOf(child.id()), -1);
    EXPECT_EQ(boxes.shown.size(), 3u);
}

TEST_F(ProcessWindow, KillOnAProcessThatHasEndedSaysItIsGoneAndRefreshesTheList)
{
    auto child = ovtest::RunSleeper(ovtest::Sleeper(folder, "victim"));
    auto bystander = ovtest::RunSleeper(ovtest::Sleeper(folder, "bystander"));
    load();
    const int count = list().topLevelItemCount();
    select(rowOf(child.id()));
    ::kill(child.id(), SIGKILL);
    // Waiting for SIGKILL makes sure the child is gone before the menu is used.
    EXPECT_EQ(child.waitForSignal(), SIGKILL);

    boxes.answers = { platform::vbYes };
    // The question is still asked first. The second box names the ended process, for example
    // "victim (1234) is no longer running.".
    window->mnSele->trigger();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "victim (" + std::to_string(child.id()) + ") is no longer running.");
    EXPECT_EQ(boxes.shown[1].title, "Process");
    EXPECT_EQ(boxes.shown[1].style, platform::vbInformation);
    EXPECT_EQ(rowOf(child.id()), -1);
    // The refresh drops exactly the ended row and leaves the bystander alone.
    EXPECT_EQ(list().topLevelItemCount(), count - 1);
    EXPECT_TRUE(bystander.running());
}

TEST_F(ProcessWindow, TheThreeButtonsTakeTheirLooksFromTheSettingsStoredWithTheWindow)
{
    load();
    const std::pair<Button*, const char*> buttons[]
        = { { window->Button1, "Refresh" }, { window->Button2, "Kill" }, { window->Button3, "Explorer" } };
    for (const auto& [button, caption] : buttons) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(button->Caption(), QString::fromLatin1(caption));
        EXPECT_EQ(button->ButtonStyle(), EnumButtonStyle::Glass);
        EXPECT_EQ(button->ButtonStyleColors(), EnumButtonStyleColors::Gradient_V);
        EXPECT_EQ(button->ButtonTheme(), EnumButtonTheme::Norton2005);
        EXPECT_EQ(button->BackColor(), 0x0002C5F5u);
        EXPECT_EQ(button->BackColorPressed(), 0x00AFEFFEu);
        EXPECT_EQ(button->BackColorHover(), 0x00E2F9FFu);
        // The painter draws each style's own borders, so the stored ones are read there.
        const FormSettings stored(QStringLiteral(":/process/frProcess"), button->objectName());
        for (const QString& state : { QString(), QStringLiteral("Pressed"), QStringLiteral("Hover") })
            EXPECT_EQ(stored.readProperty(QStringLiteral("BorderColor") + state, QVariant()),
                stored.readProperty(QStringLiteral("BackColor") + state, QVariant(-1)))
                << state.toStdString();
    }
}

TEST_F(ProcessWindow, EveryCaptionFitsInTheFormsFont)
{
    const QFont before = QApplication::font();
    platform::UseFormsFont();
    load();
    // ClippedCaptions lists every caption that does not fit its control, so the list must be
    // empty.
    EXPECT_EQ(ovtest::ClippedCaptions(*window), std::vector<std::string> {});
    // Puts the application font back so later tests are unaffected. EXPECT never aborts, so this
    // line always runs.
    QApplication::setFont(before);
}

TEST_F(ProcessWindow, EachBulkKillAsksThenEndsOnlyTheMarkedChildAndNeverThisProgram)
{
    // Each marker is written into the sleeper's executable, and the UPX and VB kills look for it.
    auto packed = ovtest::RunSleeper(ovtest::Sleeper(folder, "packed", ovtest::UpxMarker()));
    auto vb = ovtest::RunSleeper(ovtest::Sleeper(folder, "vb", ovtest::VbMarker()));
    auto plain = ovtest::RunSleeper(ovtest::Sleeper(folder, "plain"));
    load();

    boxes.answers = { platform::vbNo };
    window->mnUpx->trigger();
    // Answering No shows only the question and ends nothing.
    EXPECT_EQ(shownTexts(), std::vector<std::string> { "1 UPX Process(es) found, Terminate them ?" });
    EXPECT_TRUE(packed.running());

    boxes.shown.clear();
    boxes.answers = { platform::vbYes };
    window->mnUpx->trigger();
    EXPECT_EQ(packed.waitForSignal(), SIGTERM);
    // Answering Yes shows the question, then a result box with the count 1.
    ASSERT_EQ(shownTexts(),
        (std::vector<std::string> {
            "1 UPX Process(es) found, Terminate them ?", "1 UPX Process(es) found, and Terminated !" }));
    EXPECT_EQ(boxes.shown[1].title, "Process");
    EXPECT_EQ(boxes.shown[1].style, platform::vbExclamation);

    // This program carries the marker too; it is passed over.
    boxes.shown.clear();
    boxes.answers = { platform::vbYes };
    window->mnVb->trigger();
    EXPECT_EQ(vb.waitForSignal(), SIGTERM);
    EXPECT_EQ(shownTexts(),
        (std::vector<std::string> {
            "1 VBProcess(es) found, Terminate them ?", "1 VBProcess(es) found, and Terminated !" }));
    EXPECT_TRUE(plain.running());
    // This test process is still listed, so the VB kill passed over it.
    EXPECT_GE(rowOf(::getpid()), 0);

    boxes.shown.clear();
    window->mnUpx->trigger(); // none left: no question, the count 0
    EXPECT_EQ(shownTexts(), std::vector<std::string> { "0 UPX Process(es) found, and Terminated !" });
    EXPECT_TRUE(plain.running());
}

TEST_F(ProcessWindow, EnterOnEachKillQuestionOfTheDesktopBoxesLeavesTheProcessesRunning)
{
    auto packed = ovtest::RunSleeper(ovtest::Sleeper(folder, "packed", ovtest::UpxMarker()));
    auto vb = ovtest::RunSleeper(ovtest::Sleeper(folder, "vb", ovtest::VbMarker()));
    // Real desktop message boxes replace the scripted ones. ModalKeys presses Return in each modal
    // box and records its title.
    const auto desktopBoxes = platform::MakeDesktopMessageBoxes();
    window = new frProcess(*desktopBoxes);
    window->show();
    window->Form_Load();
    select(rowOf(packed.id()));

    QStringList asked;
    const ovtest::ModalKeys enter(Qt::Key_Return, [&](QWidget& box) { asked.push_back(box.windowTitle()); });
    window->mnSele->trigger();
    window->mnUpx->trigger();
    window->mnVb->trigger();
    // Each action opened exactly one box, and neither marked process ended, so Return confirms
    // none of the three questions.
    EXPECT_EQ(asked, (QStringList { "Terminate Process", "Process", "Process" }));
    EXPECT_TRUE(packed.running());
    EXPECT_TRUE(vb.running());
}

// Kill > Selected Process on a process that has ended, then the box closed; Kill > UPX
// Process > Yes, then the result box closed: the program runs on, each time, and every
// box stands over the window.
TEST_F(ProcessWindow, TheProgramRunsOnAfterEachResultBoxClosesByEnterOrByTheMouse)
{
    auto packed = ovtest::RunSleeper(ovtest::Sleeper(folder, "packed", ovtest::UpxMarker()));
    const auto desktopBoxes = platform::MakeDesktopMessageBoxes();
    window = new frProcess(*desktopBoxes);
    // EndProgramWith ties the program's end to this window. StillRunningAfter then shows whether
    // closing a box took the program down.
    platform::EndProgramWith(*window);
    window->show();
    window->Form_Load();

    struct Close {
        const char* how;
        std::function<void(QWidget&)> act;
    };
    const Close closes[] = {
        { "Enter", [](QWidget& box) { ovtest::PressKey(box, Qt::Key_Return); } },
        { "mouse", [](QWidget& box) { ovtest::ClickButton(box); } },
    };
    for (const auto& close : closes) {
        std::vector<const QWidget*> owners;
        QStringList results;
        // A box with a Yes button is a question and is answered Yes. Any other box is a result:
        // its text is recorded, then it is closed by this round's method.
        const ovtest::ModalUser user([&](QWidget& box) {
            owners.push_back(box.parentWidget());
            auto& asked = dynamic_cast<QMessageBox&>(box);
            if (asked.button(QMessageBox::Yes) != nullptr) {
                ovtest::ClickButton(box, QMessageBox::Yes);
            } else {
                results.push_back(asked.text());
                close.act(box);
            }
        });
        auto victim = ovtest::RunSleeper(ovtest::Sleeper(folder, std::string("victim-") + close.how));
        // Refresh after starting the victim so the victim has a row to select.
        window->Refresh();
        ASSERT_GE(rowOf(victim.id()), 0) << close.how;
        select(rowOf(victim.id()));
        ::kill(victim.id(), SIGKILL);
        ASSERT_EQ(victim.waitForSignal(), SIGKILL);
        // Each round gives two results: the "no longer running" box for the killed victim, and the
        // UPX result. In the second round the UPX result has count 0 and no question.
        EXPECT_TRUE(ovtest::StillRunningAfter([&] {
            window->mnSele->trigger();
            if (window)
                window->mnUpx->trigger();
        })) << close.how;
        ASSERT_TRUE(window) << close.how;
        EXPECT_TRUE(window->isVisible()) << close.how;
        EXPECT_EQ(results.size(), 2) << close.how << ": " << results.join(QLatin1String(" | ")).toStdString();
        // Every box's parent is the window, so every box stands over it.
        EXPECT_EQ(owners, std::vector<const QWidget*>(owners.size(), window.data())) << close.how;
    }
    // The packed process was ended by the first round's UPX kill.
    EXPECT_FALSE(packed.running());
    // Leaves quit-on-last-window-closed at Qt's default for later tests.
    QApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(ProcessWindow, ExplorerShowsTheSelectedFileAndNothingForASystemProcess)
{
    const auto program = ovtest::Sleeper(folder, "shown");
    auto child = ovtest::RunSleeper(program);
    auto ended = ChildProcess::Ended();
    std::vector<std::filesystem::path> shown;
    // Records each path the window asks the file manager to show, instead of opening one.
    ovtest::ScopedFileManager manager([&](const std::filesystem::path& path) { shown.push_back(path); });
    load();
    window->Check1->click();
    select(rowOf(ended.id()));
    // Explorer on the system row shows nothing, since that row has no file behind it.
    window->Button3->Click();
    EXPECT_TRUE(shown.empty());
    select(rowOf(child.id()));
    window->Command5->click();
    // The recorded path is the program's own path, not its shown Windows form.
    EXPECT_EQ(shown, std::vector<std::filesystem::path> { program });
}

TEST_F(ProcessWindow, KillAndTheRightButtonOverTheListShowTheMenu)
{
    load();
    window->Button2->Click();
    window->Command1->click();
    // A move with the right button held over the viewport asks for the menu, and a move with no
    // button does not. That makes 3: Button2, Command1 and the right-button move.
    QMouseEvent move(
        QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list().viewport(), &move);
    QMouseEvent plainMove(
        QEvent::MouseMove, QPointF(12, 12), QPointF(12, 12), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list().viewport(), &plainMove);
    EXPECT_EQ(popups, 3);
}

TEST_F(ProcessWindow, EscDuringAScanCancelsItAndTheWindowGoesOnlyAfterTheScanReturns)
{
    loadActingDuringTheScan([this] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Esc arrives while the scan's event pump is running. The window must still exist when the
        // scan returns.
        QApplication::sendEvent(window, &escape);
        EXPECT_TRUE(window) << "destroyed inside its scan";
    });
    ASSERT_TRUE(window);
    // Fewer than 3 rows shows the cancel stopped the scan before every process was reported.
    EXPECT_LT(window->ListView1->topLevelItemCount(), 3);
    EXPECT_FALSE(window->isVisible());
    // The window's deletion is deferred. Flushing DeferredDelete events destroys it, and the
    // QPointer goes null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(ProcessWindow, EscClosesTheWindowFromTheControlThatHoldsTheFocus)
{
    // The unary + turns each captureless lambda into a plain function pointer, so all three fit
    // one initializer list.
    for (QWidget* (*focused)(frProcess&) :
        { +[](frProcess& w) -> QWidget* { return w.ListView1; }, +[](frProcess& w) -> QWidget* { return w.Check1; },
            +[](frProcess& w) -> QWidget* { return w.Button1; } }) {
        // Each pass loads a new window, because the previous one was deleted at the end of the
        // pass before.
        load();
        QWidget* control = focused(*window);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << control->objectName().toStdString();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window) << control->objectName().toStdString();
    }
}

TEST_F(ProcessWindow, OpensCentredWithItsOwnIconAndTheListInTheDesktopsColours)
{
    load();
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The window's centre must lie within 2 pixels (Manhattan distance) of the primary screen's
    // available centre, which allows for rounding.
    EXPECT_LE((window->geometry().center() - middle).manhattanLength(), 2);
    EXPECT_EQ(window->windowIcon().pixmap(32, 32).toImage(), ProgramIcons::ProcessManager().pixmap(32, 32).toImage());
    const QPalette desktop = QApplication::palette(window->ListView1);
    EXPECT_EQ(window->ListView1->palette().color(QPalette::Base), desktop.color(QPalette::Base));
    EXPECT_EQ(window->ListView1->palette().color(QPalette::Window), desktop.color(QPalette::Window));
    // The window's background is black, while the list keeps the application palette for its
    // class.
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::black));
}

TEST_F(ProcessWindow, ARefreshAskedForDuringAScanRunsAgainOnceThatScanHasReturned)
{
    // Button1 is clicked during the scan. A count of 3 (this test and both sleepers) shows the
    // list came from a full scan, not the interrupted one.
    loadActingDuringTheScan([this] { window->Button1->Click(); });
    EXPECT_EQ(list().topLevelItemCount(), 3);
    EXPECT_EQ(window->NUMPROC->text(), "3");
}

} // namespace

// The three push buttons the form places beyond the window's right edge are neither said
// to show nor visited by Tab; "Show DLLs", which the frame cuts off, is for the keyboard
// to reach, so Tab visits it and a screen reader can read it out when it has the focus.
TEST_F(ProcessWindow, AScreenReaderAndTabMeetOnlyWhatIsInTheWindow)
{
    auto child = ovtest::RunSleeper(ovtest::Sleeper(folder, "one"));
    load();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    select(0);
    // ShowingUnseen lists widgets that claim to be shown but lie outside the window, except
    // Check2.
    const QStringList unseen = ovtest::ShowingUnseen(*window, { QStringLiteral("Check2") });
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1String(", ")).toStdString();
    // The three push buttons beyond the right edge report themselves offscreen to accessibility.
    for (QWidget* offWindow : { window->Command2, window->Command1, window->Command5 })
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(offWindow)->state().offscreen)
            << offWindow->objectName().toStdString();

    const QStringList order = { "ListView1", "Check1", "Check2", "Button1", "Button2", "Button3" };
    // Presses Tab as many times as there are expected stops, starting from the list. The expected
    // sequence wraps back to ListView1.
    const QStringList stops = ovtest::TabStops(*window->ListView1, static_cast<int>(order.size()));
    EXPECT_EQ(stops, order + QStringList { order.front() }) << stops.join(QLatin1String(", ")).toStdString();
}

// The list is named for a screen reader, and once Tab has left it with a row selected,
// the check box Tab reached is the one object that says it has the focus.
TEST_F(ProcessWindow, TheListIsNamedAndLetsGoOfTheFocusWhenTabLeavesIt)
{
    auto child = ovtest::RunSleeper(ovtest::Sleeper(folder, "one"));
    load();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->ListView1)->text(QAccessible::Name), "Process Manager");
    // The list takes the focus by Tab before a row is selected, so the selection happens while it
    // holds the focus.
    window->ListView1->setFocus(Qt::TabFocusReason);
    select(0);
    QTest::keyClick(window->ListView1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->Check1);
    // Only Check1 reports the focus. The list no longer claims it, even though a row is still
    // selected.
    EXPECT_EQ(ovtest::FocusedObjects(*window), QStringList { "Check1" });
}
