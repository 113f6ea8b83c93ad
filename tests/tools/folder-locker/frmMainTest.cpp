// The folder locker driven through its windows: the chooser and boxes scripted, each
// modal dialog answered in place of the user.
#include "tools/folder-locker/frmMain.h"
#include "platform/gui/ProgramIcons.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/ModalKeys.h"
#include "tests/support/RunAsProgram.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/WaitFor.h"
#include "tests/tools/folder-locker/FolderSnapshot.h"
#include "tools/folder-locker/frmPassword.h"
#include "tools/folder-locker/frmUnlock.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <utility>

using namespace lockertest;

namespace {

// Drives frmMain and its lock and unlock dialogs as a user would, on a sandbox drive. A scripted
// folder chooser returns queued answers and records each title and owner, scripted message boxes
// record each box's text, title, style and owner, and DialogUsers replaces frmMain's showModal
// hook so each modal dialog is handed to queued lambdas that type passwords and press OK or
// cancel. Locker bundles these fakes with real FolderLock::FileSteps and sets the hook when it is
// built, so a test only queues folders and user actions, clicks lockButton or unlockButton, and
// compares the recorded boxes and FolderSnapshot values. One test closes real desktop message
// boxes by key or mouse.
class ScriptedChooser final : public platform::FolderChooser {
public:
    // Answers are taken from the front, one per chooser call; a nullopt answers as Cancel does.
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> titles;
    std::vector<const QWidget*> owners;
    std::optional<std::string> chooseFolder(QWidget* owner, const std::string& title) override
    {
        titles.push_back(title);
        owners.push_back(owner);
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Answers the locker's modal dialogs in place of the user.
struct DialogUsers {
    // Each entry types into the open dialog and presses a button.
    std::deque<std::function<void(QDialog&)>> users;
    // Each dialog shown, in order.
    std::vector<const QWidget*> dialogs;

    // The hook shows the dialog without a modal loop and runs queued users while it stays visible.
    // A user whose password is refused leaves the dialog open, so the next user is a second
    // attempt in the same dialog.
    void answerDialogsOf(frmMain& window)
    {
        window.showModal = [this](QDialog& dialog) {
            dialogs.push_back(&dialog);
            dialog.show();
            while (!users.empty() && dialog.isVisible()) {
                auto user = users.front();
                users.pop_front();
                user(dialog);
            }
            // Hidden at the end even when the users ran out, so control goes back to frmMain with
            // no dialog left on screen.
            dialog.hide();
        };
    }
};

// Members are built in declaration order, so boxes, chooser and steps exist before window takes
// them by reference.
struct Locker : DialogUsers {
    ovtest::ScriptedMessageBoxes boxes;
    ScriptedChooser chooser;
    FolderLock::FileSteps steps;
    frmMain window { boxes, chooser, steps };

    // The hook is set here, so it is in place before any click reaches the window.
    Locker() { answerDialogsOf(window); }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown)
            texts.push_back(box.text);
        return texts;
    }
};

std::function<void(QDialog&)> TypeLock(const QString& password, const QString& confirmation)
{
    return [=](QDialog& dialog) {
        // A dynamic_cast to a reference throws std::bad_cast when the open dialog is of another
        // kind, so a user queued for the wrong dialog fails loudly.
        auto& lock = dynamic_cast<frmPassword&>(dialog);
        lock.txtpwd->setText(password);
        lock.txtRePwd->setText(confirmation);
        lock.cmdOK->click();
    };
}

std::function<void(QDialog&)> TypeUnlock(const QString& password)
{
    return [=](QDialog& dialog) {
        auto& unlock = dynamic_cast<frmUnlock&>(dialog);
        unlock.txtPassword->setText(password);
        unlock.cmdOK->click();
    };
}

// reject closes the dialog as Cancel does, which ends the hook's loop.
const auto Cancel = [](QDialog& dialog) { dialog.reject(); };

} // namespace

TEST(frmMain, LockRefusesShortAndMismatchedPasswordsThenLocksAndUnlocksWithTheRightOne)
{
    ovtest::SandboxDrive sandbox;
    sandbox.write("box\\note.txt", "mine");
    const std::string folder = ovtest::SandboxDrive::win("box");
    const auto before = Snapshot("box");
    Locker locker;
    // The padded first answer is for lock and shows the path is trimmed: the outcome text names
    // the folder without spaces. The second answer is for the later unlock.
    locker.chooser.answers = { "  " + folder + " ", folder };
    // Three attempts in one lock dialog: five characters, a mismatch, then a matching
    // six-character password.
    locker.users = { TypeLock("12345", "12345"), TypeLock("123456", "123457"), TypeLock("123456", "123456") };
    locker.window.lockButton()->click();
    EXPECT_EQ(locker.chooser.titles[0], "Lock the Folder");
    EXPECT_EQ(locker.texts(),
        (std::vector<std::string> { "Password length 6 character at least, try again..",
            "Confirm password not correct, pz try again...", folder + " has been locked." }));
    EXPECT_EQ(locker.boxes.shown[0].style, platform::vbExclamation);
    EXPECT_EQ(locker.boxes.shown[2].style, platform::vbInformation);
    EXPECT_EQ(locker.boxes.shown[2].title, "Folder Locker");
    // The dialog's own refusals stand over it, the outcome over the main window.
    ASSERT_EQ(locker.dialogs.size(), 1U);
    // The two refusals stand over the dialog and the outcome over the main window.
    EXPECT_EQ(
        locker.boxes.owners, (std::vector<const QWidget*> { locker.dialogs[0], locker.dialogs[0], &locker.window }));
    const auto locked = Snapshot("box");
    // kclck.ini holds a hash line, and the password itself appears nowhere in it.
    EXPECT_TRUE(locked.entries.at("kclck.ini").bytes.starts_with("$argon2id$"));
    EXPECT_EQ(locked.entries.at("kclck.ini").bytes.find("123456"), std::string::npos);

    // Only the boxes are cleared; chooser titles and dialogs keep growing, so the unlock's entries
    // are at index 1.
    locker.boxes.shown.clear();
    locker.boxes.owners.clear();
    // A wrong password and then the right one, both in one unlock dialog.
    locker.users = { TypeUnlock("1234567"), TypeUnlock("123456") };
    locker.window.unlockButton()->click();
    EXPECT_EQ(locker.chooser.titles[1], "Unlock the Folder");
    EXPECT_EQ(
        locker.texts(), (std::vector<std::string> { "Invalid password try again.", folder + " has been unlocked." }));
    ASSERT_EQ(locker.dialogs.size(), 2U);
    EXPECT_EQ(locker.boxes.owners, (std::vector<const QWidget*> { locker.dialogs[1], &locker.window }));
    EXPECT_EQ(locker.chooser.owners, (std::vector<const QWidget*> { &locker.window, &locker.window }));
    EXPECT_EQ(locker.boxes.shown[0].style, platform::vbCritical);
    EXPECT_EQ(Snapshot("box"), before);
}

TEST(frmMain, RefusalsOfTheFlowsAndSilentEnds)
{
    ovtest::SandboxDrive sandbox;
    // A kclck.ini whose content is not in hash form, so no password can match it.
    sandbox.write("locked\\kclck.ini", "not ours\r\n");
    sandbox.makeFolder("plain");
    const std::string locked = ovtest::SandboxDrive::win("locked");
    const std::string plain = ovtest::SandboxDrive::win("plain");
    struct Case {
        bool lock;
        std::optional<std::string> chosen;
        std::deque<std::function<void(QDialog&)>> users;
        std::vector<std::string> texts;
    };
    // Cancelled and blank choices end silently; the root is refused for both actions; a locked
    // folder cannot be locked and a plain one cannot be unlocked; a mismatch followed by Cancel
    // shows one box; the foreign password file takes neither an empty password nor its own text.
    const Case cases[] = {
        { true, std::nullopt, {}, {} },
        { true, "   ", {}, {} },
        { true, "C:\\", {}, { "Cannot lock this folder [C:\\]" } },
        { true, locked, {}, { "This folder already locked. Select other folder that unlock." } },
        { true, plain, { TypeLock("123456", "12345"), Cancel }, { "Confirm password not correct, pz try again..." } },
        { false, std::nullopt, {}, {} },
        { false, "C:\\", {}, { "Cannot unlock this folder [C:\\]" } },
        { false, plain, {}, { "The folder does not locked. Select other folder which locked by this program.." } },
        // A password file this program did not write takes no password.
        { false, locked, { TypeUnlock(""), TypeUnlock("not ours"), Cancel },
            { "Invalid password try again.", "Invalid password try again." } },
    };
    for (const auto& c : cases) {
        // A fresh Locker for each case, so boxes and queued users do not carry over.
        Locker locker;
        locker.chooser.answers = { c.chosen };
        locker.users = c.users;
        (c.lock ? locker.window.lockButton() : locker.window.unlockButton())->click();
        EXPECT_EQ(locker.texts(), c.texts) << c.chosen.value_or("<cancel>");
        // lckAc must be 0 again after each of these refused or silent ends.
        EXPECT_EQ(locker.window.lckAc, 0);
    }
    // None of the cases may rewrite the foreign password line or add files to the plain folder.
    EXPECT_EQ(Snapshot("locked").entries.at("kclck.ini").bytes, "not ours\r\n");
    EXPECT_TRUE(Snapshot("plain").entries.empty());
}

TEST(frmMain, AFolderThatCannotBeLockedIsSaidSoAndLeftAsItWas)
{
    ovtest::SandboxDrive sandbox;
    sandbox.makeFolder("box");
    // A dangling link at Desktop.ini; the reason follows the outcome line after a CR LF.
    std::filesystem::create_symlink("/nonexistent", sandbox.folder().path() / "box" / "Desktop.ini");
    const std::string folder = ovtest::SandboxDrive::win("box");
    const auto before = Snapshot("box");
    Locker locker;
    locker.chooser.answers = { folder };
    locker.users = { TypeLock("123456", "123456") };
    locker.window.lockButton()->click();
    EXPECT_EQ(locker.texts(),
        std::vector<std::string> {
            folder + " could not be locked.\r\nDesktop.ini in the folder is a link, which is not followed." });
    EXPECT_EQ(locker.boxes.shown[0].style, platform::vbCritical);
    // The failure box stands over the main window, since the lock dialog is already closed by
    // then.
    EXPECT_EQ(locker.boxes.owners, std::vector<const QWidget*> { &locker.window });
    EXPECT_EQ(Snapshot("box"), before);
}

// The outcome boxes on the desktop, closed as a user would: the locker runs on and each
// box stood over the main window.
TEST(frmMain, TheLockerRunsOnAfterEachOutcomeBoxClosesByEnterOrByTheMouse)
{
    ovtest::SandboxDrive sandbox;
    sandbox.makeFolder("box");
    const std::string folder = ovtest::SandboxDrive::win("box");
    // Real desktop message boxes; ModalUser answers each one as it opens.
    const auto boxes = platform::MakeDesktopMessageBoxes();
    ScriptedChooser chooser;
    FolderLock::FileSteps steps;
    frmMain window(*boxes, chooser, steps);
    DialogUsers users;
    users.answerDialogsOf(window);
    window.show();
    const auto enter = [](QWidget& box) { ovtest::PressKey(box, Qt::Key_Return); };
    const auto mouse = [](QWidget& box) { ovtest::ClickButton(box); };
    const struct {
        const char* outcome;
        bool lock;
        std::string chosen;
        std::function<void(QDialog&)> user;
        std::function<void(QWidget&)> close;
    } flows[] = {
        { "has been locked", true, folder, TypeLock("123456", "123456"), enter },
        { "has been unlocked", false, folder, TypeUnlock("123456"), mouse },
        { "Cannot lock", true, "C:\\", {}, enter },
        { "Cannot lock", true, "C:\\", {}, mouse },
    };
    for (const auto& flow : flows) {
        chooser.answers = { flow.chosen };
        // Users are queued only for flows that open a dialog; the root refusal opens none.
        if (flow.user)
            users.users = { flow.user };
        QStringList texts;
        std::vector<const QWidget*> owners;
        // For each modal box this records its text and parent and then closes it the flow's way.
        const ovtest::ModalUser user([&](QWidget& box) {
            texts.push_back(dynamic_cast<QMessageBox&>(box).text());
            owners.push_back(box.parentWidget());
            flow.close(box);
        });
        // The click must come back with the program still running once the box is closed.
        EXPECT_TRUE(ovtest::StillRunningAfter([&] {
            (flow.lock ? window.lockButton() : window.unlockButton())->click();
        })) << flow.outcome;
        // Exactly one box per flow.
        ASSERT_EQ(texts.size(), 1) << flow.outcome;
        EXPECT_TRUE(texts[0].contains(QLatin1String(flow.outcome))) << texts[0].toStdString();
        EXPECT_EQ(owners, std::vector<const QWidget*> { &window }) << flow.outcome;
        EXPECT_TRUE(window.isVisible()) << flow.outcome;
    }
}

TEST(frmMain, DesktopIniEditedWhileLockedThenUnlockGivesTheEarlierOneBackAndLockingWorksAgain)
{
    ovtest::SandboxDrive sandbox;
    sandbox.write("box\\Desktop.ini", "[.ShellClassInfo]\r\nIconResource=box.ico,0\r\n");
    const std::string folder = ovtest::SandboxDrive::win("box");
    const auto before = Snapshot("box");
    Locker locker;
    // The same Locker for two rounds: the second lock shows the first unlock left nothing behind
    // that would make a lock refuse.
    for (int round = 0; round < 2; ++round) {
        locker.boxes.shown.clear();
        // One answer for the lock click and one for the unlock click.
        locker.chooser.answers = { folder, folder };
        locker.users = { TypeLock("123456", "123456") };
        locker.window.lockButton()->click();
        // The lock's Desktop.ini is edited while locked; the unlock must still give the folder's
        // own one back.
        sandbox.write("box\\Desktop.ini", "[.ShellClassInfo]\r\nInfoTip=edited while locked\r\n");
        locker.users = { TypeUnlock("123456") };
        locker.window.unlockButton()->click();
        EXPECT_EQ(
            locker.texts(), (std::vector<std::string> { folder + " has been locked.", folder + " has been unlocked." }))
            << "round " << round;
        EXPECT_EQ(Snapshot("box"), before) << "round " << round;
    }
}

TEST(frmMain, TheLockDialogMasksWithPlusUntilShowPasswordIsChecked)
{
    ovtest::ScriptedMessageBoxes boxes;
    ScriptedChooser chooser;
    FolderLock::FileSteps steps;
    frmMain window(boxes, chooser, steps);
    frmPassword dialog(window);
    EXPECT_TRUE(dialog.txtpwd->text().isEmpty());
    EXPECT_FALSE(dialog.Check1->isChecked());
    for (auto* box : { dialog.txtpwd, dialog.txtRePwd })
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    // The style's password character must be '+' for the lock dialog's box.
    EXPECT_EQ(dialog.txtpwd->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dialog.txtpwd), '+');
    // Check1 turns both boxes to plain text, and a second click masks them again.
    dialog.Check1->click();
    for (auto* box : { dialog.txtpwd, dialog.txtRePwd })
        EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
    dialog.Check1->click();
    EXPECT_EQ(dialog.txtRePwd->echoMode(), QLineEdit::Password);
}

TEST(frmMain, EveryWindowIsCentredOnTheScreenWithTheLockersIcon)
{
    Locker locker;
    frmMain& window = locker.window;
    frmPassword lock(window);
    frmUnlock unlock(window);
    // Only on the xcb platform is there a window manager to wait on; there each window is saved as
    // a screenshot under OV_SCREENSHOT_DIR.
    const bool managed = QGuiApplication::platformName() == QLatin1String("xcb");
    // The frame centre may be up to 2 pixels from the screen's centre, allowing for rounding.
    const int slack = 2;
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QImage icon = ProgramIcons::FolderLocker().pixmap(32, 32).toImage();
    const struct {
        QWidget* window;
        const char* shot;
    } shown[]
        = { { &window, "folder-locker-main" }, { &lock, "folder-locker-lock" }, { &unlock, "folder-locker-unlock" } };
    for (const auto& each : shown) {
        QWidget& w = *each.window;
        const std::string name = w.windowTitle().toStdString();
        w.show();
        if (managed) {
            ASSERT_TRUE(ovtest::WaitFor([&] { return w.isActiveWindow(); })) << name;
            // The predicate never holds, so this just waits out the 300 timeout while placement
            // settles.
            ovtest::WaitFor([] { return false; }, 300);
            QDir().mkpath(QStringLiteral(OV_SCREENSHOT_DIR));
            w.screen()
                ->grabWindow(0, w.frameGeometry().x(), w.frameGeometry().y(), w.frameGeometry().width(),
                    w.frameGeometry().height())
                .save(QStringLiteral(OV_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(each.shot)));
        }
        // Pending events are handled before the frame geometry is read.
        QApplication::processEvents();
        const QPoint centre = w.frameGeometry().center();
        EXPECT_LE(std::abs(centre.x() - middle.x()), slack) << name;
        EXPECT_LE(std::abs(centre.y() - middle.y()), slack) << name;
        EXPECT_EQ(w.windowIcon().pixmap(32, 32).toImage(), icon) << name;
        w.hide();
    }
}

// Either dialog opens ready for the password: what is typed at once goes into its first
// box, and Enter at once does not send an empty password to OK.
TEST(frmMain, BothPasswordDialogsOpenWithTheFocusInThePasswordBox)
{
    Locker locker;
    frmMain& window = locker.window;
    frmPassword lock(window);
    frmUnlock unlock(window);
    // Each dialog paired with the box that must hold the focus as soon as it opens.
    for (const auto& [dialog, box] : { std::pair<QDialog*, QLineEdit*> { &lock, lock.txtpwd },
             std::pair<QDialog*, QLineEdit*> { &unlock, unlock.txtPassword } }) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        dialog->show();
        QApplication::processEvents();
        EXPECT_EQ(dialog->focusWidget(), box);
        // Keys go to whatever has the focus, so the text landing in the password box proves where
        // the focus is.
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("secret"));
        EXPECT_EQ(box->text(), QStringLiteral("secret"));
        dialog->hide();
    }
}

TEST(frmMain, EveryCaptionOfTheThreeWindowsFits)
{
    Locker locker;
    frmMain& window = locker.window;
    frmPassword lock(window);
    frmUnlock unlock(window);
    // Each of the three windows is checked on its own, named by its title when a caption is
    // clipped.
    for (QWidget* each : std::initializer_list<QWidget*> { &window, &lock, &unlock })
        EXPECT_EQ(ovtest::ClippedCaptions(*each), std::vector<std::string> {}) << each->windowTitle().toStdString();
}
