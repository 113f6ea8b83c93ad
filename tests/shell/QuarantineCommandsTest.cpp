// The commands on detections and quarantined files, driven in the windows by object
// name: a scan, fixes from the lists' menus and the protection window's buttons, and
// restore and delete from the quarantine page, with every message box they show.
#include "engine/quarantine/QuarantineFormat.h"
#include "platform/Drives.h"
#include "platform/MessageStyles.h"
#include "shell/DesktopPageServices.h"
#include "shell/DesktopStartupServices.h"
#include "shell/ListView.h"
#include "shell/PageButton.h"
#include "shell/ShellScanWindow.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/AccessAcl.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScopedSeam.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using ovtest::ShownBox;

// Contents written into every file that is meant to be detected; each check that a restore brought
// a file back compares its bytes with this exact string.
constexpr const char* Eicar = "X5O!P%@AP[4\\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*";
// The first box of every restore command, shown once for the whole selection before any file is
// touched; it is matched exactly, CRLF included.
constexpr const char* Question
    = "This File may be a virus that will Infected your Computer\r\nAre you sure want to restore it ?";
// Box style of the restore and replace questions: the exclamation icon combined by bitwise or with
// Yes and No buttons, so the queued answers in harness.boxes.answers decide each question.
constexpr std::int32_t Warning = platform::vbExclamation | platform::vbYesNo;

// Reads the whole file as bytes. A file that does not exist gives an empty string, so tests that
// need a file to be absent check exists() instead.
std::string readAll(const std::filesystem::path& path)
{
    // Binary mode keeps the CRLF and NUL bytes of quarantine payloads unchanged.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Under a real display, ORVALIS_SCREENSHOTS names a folder that gets a picture of the
// window at the points worth looking at.
void screenshot(QWidget& window, const char* name)
{
    // getenv gives null when the variable is unset, so ordinary runs take no picture; when it is
    // set, the window is grabbed and saved as <folder>/<name>.png.
    if (const char* folder = std::getenv("ORVALIS_SCREENSHOTS"))
        window.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/%1.png").arg(QString::fromLatin1(name)));
}

// Compares the boxes shown with the ones expected, in order. The count is asserted first, so a
// wrong number of boxes stops the helper before the loop could index past the shorter list.
void expectBoxes(const std::vector<ShownBox>& shown, const std::vector<ShownBox>& expected)
{
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Each field is checked apart and tagged with its index, so a failure names which box
        // differed and in which field.
        EXPECT_EQ(shown[i].text, expected[i].text) << "box " << i;
        EXPECT_EQ(shown[i].title, expected[i].title) << "box " << i;
        EXPECT_EQ(shown[i].style, expected[i].style) << "box " << i;
    }
}

// Each test gets delivered signatures, an empty Quarantine folder under harness.folder, the real
// startup and page services, a shown main window and a fresh sandbox folder for the files it
// scans.
class QuarantineCommands : public testing::Test {
protected:
    void SetUp() override
    {
        // Without the delivered signatures, the test files would not be detected and every list
        // below would stay empty.
        harness.installDeliveredSignatures();
        // Commands fail with "the quarantine folder ... is missing" when this folder is absent, so
        // each test starts with it in place.
        harness.folder.makeFolder("Quarantine");
        harness.realStartup = &startup;
        harness.realPages = &pages;
        // The main window is shown before any command, because the commands' boxes are expected to
        // stand over it.
        window().show();
        // The sandbox as a drive-letter path: folder chooser answers and detection rows use this
        // form, while files on disk are reached through disk().
        sandboxWindows = *platform::DriveTable::current().toWindows(sandbox.path());
    }

    frMain& window() { return harness.program().mainWindow(); }
    frRTP& protection() { return harness.program().protectionWindow(); }
    // Joins with a backslash and converts nothing else: win("a") gives sandboxWindows + "\\a", so
    // callers write nested paths as "b\\4.com".
    std::string win(const std::string& relative) const { return sandboxWindows + "\\" + relative; }
    // Host path of a sandbox file, the form that JudgedFileOf and the quarantine page's path
    // column hold.
    std::filesystem::path disk(const std::string& relative) const { return sandbox.path() / relative; }

    // Finds the menu action by object name anywhere below owner and fires it. A failed ASSERT here
    // only returns from this helper, and the test goes on.
    void trigger(QWidget& owner, const char* name)
    {
        auto* item = owner.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }
    // Same as trigger, for a push button found by object name.
    void click(QWidget& owner, const char* name)
    {
        auto* button = owner.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // Scan[2] asks for a folder, and the answer queued here chooses the sandbox. The scan's own
    // boxes are cleared afterwards, so later checks see only what the commands show.
    void scanSandbox()
    {
        harness.dialogs.folders.push_back({ FolderDialogAnswer::Outcome::Chosen, sandboxWindows });
        window().Scan[2]->click();
        harness.boxes.shown.clear();
    }

    // The row of a sandbox file, found by the real path the walk gave it.
    QTreeWidgetItem* rowOf(ListView& list, const std::string& relative)
    {
        // Walks the top-level rows in order and returns the first whose judged file has the exact
        // host path, or null. Matching by path keeps "A.COM" and "a.com" apart.
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            // Rows without a judged file give an empty result and are skipped.
            const auto file = ShellScanWindow::JudgedFileOf(*list.topLevelItem(i));
            if (file && file->path == disk(relative).string())
                return list.topLevelItem(i);
        }
        return nullptr;
    }
    QTreeWidgetItem* quarantineRow(const std::string& name)
    {
        // Matches the name in column 0 exactly and returns the first such row, or null when no row
        // has that name.
        for (int i = 0; i < window().lvQuar->topLevelItemCount(); ++i) {
            if (window().lvQuar->topLevelItem(i)->text(0).toStdString() == name)
                return window().lvQuar->topLevelItem(i);
        }
        return nullptr;
    }
    void selectOnly(QTreeWidgetItem* row)
    {
        // A null row stops this helper before it could be dereferenced.
        ASSERT_NE(row, nullptr);
        // Clearing first keeps rows selected by an earlier step out of the next command.
        window().lvQuar->clearSelection();
        row->setSelected(true);
    }
    // Column 3 holds the status text. In these tests icon 0 goes with a found file, 1 with a fix,
    // and 2 with a failed fix.
    static void expectStatus(const QTreeWidgetItem* row, const char* status, int icon)
    {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(3).toStdString(), status);
        EXPECT_EQ(ListView::rowIcon(*row), icon);
    }
    std::size_t quarantineFiles() const
    {
        // directory_iterator throws when the folder is missing, so tests that remove Quarantine
        // recreate it before counting.
        const auto folder = harness.folder.path() / "Quarantine";
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }

    // Declared first so the program and its windows exist before the services and the sandbox are
    // handed to it in SetUp.
    ovtest::ShellHarness harness;
    DesktopStartupServices startup;
    DesktopPageServices pages;
    ovtest::TempFolder sandbox;
    // Filled in SetUp, once the sandbox path exists.
    std::string sandboxWindows;
};

TEST_F(QuarantineCommands, QuarantineCheckedRowsThenRestoreAndDeleteFromTheQuarantinePage)
{
    // "A.COM" and "a.com" differ only in case. On a case-sensitive disk they are two files, and
    // only the upper-case one is detected.
    sandbox.write("A.COM", Eicar);
    sandbox.write("a.com", "a clean file whose name differs only in case");
    sandbox.write("sub/b.com", Eicar);
    sandbox.write("c.com", Eicar);
    scanSandbox();
    // Three detections: A.COM, sub/b.com and c.com. The clean a.com gives no row.
    ASSERT_EQ(window().lvMal->topLevelItemCount(), 3);
    for (const char* path : { "A.COM", "sub/b.com", "c.com" })
        ASSERT_NE(rowOf(*window().lvMal, path), nullptr) << path;
    // The row shows the drive-letter path in lower case, so the path of "A.COM" reads exactly like
    // win("a.com") lowered.
    EXPECT_EQ(rowOf(*window().lvMal, "A.COM")->text(1).toStdString(),
        QString::fromStdString(win("a.com")).toLower().toStdString());

    rowOf(*window().lvMal, "A.COM")->setCheckState(0, Qt::Checked);
    rowOf(*window().lvMal, "sub/b.com")->setCheckState(0, Qt::Checked);
    // Fixes only the checked rows, by quarantine.
    trigger(window(), "mnFCQuar");

    expectStatus(rowOf(*window().lvMal, "A.COM"), "Moved To Qurantine", 1);
    expectStatus(rowOf(*window().lvMal, "sub/b.com"), "Moved To Qurantine", 1);
    // The unchecked row keeps the status and icon it was found with.
    expectStatus(rowOf(*window().lvMal, "c.com"), "Valid\\ Not Deleted", 0);
    // The count of infected files left drops from 3 to 1 after two are quarantined.
    EXPECT_EQ(window().lInFile->text().toStdString(), ": 1 File[s]");
    EXPECT_FALSE(std::filesystem::exists(disk("A.COM")));
    // The same-named clean file is untouched, which shows the move went by exact name and not by a
    // case-folded one.
    EXPECT_EQ(readAll(disk("a.com")), "a clean file whose name differs only in case");
    EXPECT_TRUE(harness.boxes.shown.empty()) << "fixes show no message";
    window().dcButton2->click();
    // Back to the result list page for the picture.
    window().cmdVResult->click();
    screenshot(window(), "result-list-after-quarantine");

    // Opening the quarantine page lists the records now in the folder.
    window().dcButton4->click();
    screenshot(window(), "quarantine-page");
    ASSERT_EQ(window().lvQuar->topLevelItemCount(), 2);
    ASSERT_NE(quarantineRow("A.COM"), nullptr);
    // Unlike the result list, the quarantine page shows the original host path with its case.
    EXPECT_EQ(quarantineRow("A.COM")->text(1).toStdString(), disk("A.COM").string());
    EXPECT_EQ(quarantineRow("b.com")->text(1).toStdString(), disk("sub/b.com").string());
    EXPECT_EQ(ListView::rowIcon(*quarantineRow("b.com")), 0);

    selectOnly(quarantineRow("A.COM"));
    // One queued Yes answers the warning. A restore then shows the restored path and finally "Done
    // !", three boxes in all.
    harness.boxes.answers = { platform::vbYes };
    trigger(window(), "mnRSel");
    expectBoxes(harness.boxes.shown,
        { { Question, "Warning !", Warning }, { disk("A.COM").string(), "Orvalis", platform::vbOKOnly },
            { "Done !", "Orvalis Antivirus", platform::vbInformation } });
    // The file is back at its original path with its original bytes.
    EXPECT_EQ(readAll(disk("A.COM")), Eicar);
    ASSERT_EQ(window().lvQuar->topLevelItemCount(), 1);

    harness.boxes.shown.clear();
    sandbox.makeFolder("chosen");
    // mnRSelTo asks for a folder, and this queued answer chooses sandbox\chosen.
    harness.dialogs.folders.push_back({ FolderDialogAnswer::Outcome::Chosen, win("chosen") });
    selectOnly(quarantineRow("b.com"));
    harness.boxes.answers = { platform::vbYes };
    trigger(window(), "mnRSelTo");
    expectBoxes(harness.boxes.shown,
        { { Question, "Warning !", Warning }, { "Done !", "Orvalis Antivirus", platform::vbInformation } });
    // The most recent chooser call carries this prompt.
    EXPECT_EQ(harness.logged("ChooseFolder").back(), "ChooseFolder Choose Path :");
    // Builds a vector of the same length filled with the main window, so every box must have been
    // owned by it.
    EXPECT_EQ(harness.boxes.owners, std::vector<const QWidget*>(harness.boxes.owners.size(), &window()));
    EXPECT_EQ(readAll(disk("chosen/b.com")), Eicar);
    // A restore to a chosen folder does not also bring the file back at its original place.
    EXPECT_FALSE(std::filesystem::exists(disk("sub/b.com")));
    EXPECT_EQ(window().lvQuar->topLevelItemCount(), 0);
    // Both restored records are gone from the folder and from the list.
    EXPECT_EQ(quarantineFiles(), 0u);

    // The third file: quarantined from the result list, then deleted from the quarantine page.
    window().dcButton2->click();
    // The two rows already quarantined stay in the list and are unchecked, so that only c.com is
    // fixed.
    for (const char* path : { "A.COM", "sub/b.com" })
        rowOf(*window().lvMal, path)->setCheckState(0, Qt::Unchecked);
    rowOf(*window().lvMal, "c.com")->setCheckState(0, Qt::Checked);
    trigger(window(), "mnFCQuar");
    expectStatus(rowOf(*window().lvMal, "c.com"), "Moved To Qurantine", 1);
    // The last infected file moves, and the count goes from 1 to 0.
    EXPECT_EQ(window().lInFile->text().toStdString(), ": 0 File[s]");
    window().dcButton4->click();
    harness.boxes.shown.clear();
    selectOnly(quarantineRow("c.com"));
    // A delete of selected records asks nothing and shows a single box with its own title.
    trigger(window(), "mnDeleteSelQ");
    expectBoxes(harness.boxes.shown, { { "Done !", "Q-Tex", platform::vbInformation } });
    EXPECT_EQ(quarantineFiles(), 0u);
    EXPECT_EQ(window().lvQuar->topLevelItemCount(), 0);
    // Deleting a record does not bring back the file it came from.
    EXPECT_FALSE(std::filesystem::exists(disk("c.com")));
}

TEST_F(QuarantineCommands, RestoreAskedTwiceRestoresNothingOnNoAndReplacesOnlyOnYes)
{
    sandbox.write("x.com", Eicar);
    scanSandbox();
    // Quarantines every row of the result list.
    trigger(window(), "mnFAQuar");
    window().dcButton4->click();
    selectOnly(quarantineRow("x.com"));

    // A No to the first question ends the command: one box, and no file is written.
    harness.boxes.answers = { platform::vbNo };
    trigger(window(), "mnRSel");
    expectBoxes(harness.boxes.shown, { { Question, "Warning !", Warning } });
    EXPECT_FALSE(std::filesystem::exists(disk("x.com")));

    // A file now occupies the original path, so a restore must also ask whether to replace it.
    sandbox.write("x.com", "a new file in its place");
    harness.boxes.shown.clear();
    // Yes to the warning, then No to the replace question: the restore is declined for that file
    // and reported with the reason.
    harness.boxes.answers = { platform::vbYes, platform::vbNo };
    trigger(window(), "mnRSel");
    // The replace question names the host path and is followed by CRLF.
    const std::string replace = disk("x.com").string() + "\r\nThis File already exists. Do you want to replace it ?";
    expectBoxes(harness.boxes.shown,
        { { Question, "Warning !", Warning }, { replace, "Warning !", Warning },
            { "These File[s] were not restored :\r\n" + disk("x.com").string() + " : the file there was kept",
                "Orvalis Antivirus", platform::vbExclamation } });
    // The file that was in place is kept, and so is the record.
    EXPECT_EQ(readAll(disk("x.com")), "a new file in its place");
    EXPECT_EQ(quarantineFiles(), 1u);

    harness.boxes.shown.clear();
    selectOnly(quarantineRow("x.com"));
    // Yes to both questions replaces the file, and the record is removed.
    harness.boxes.answers = { platform::vbYes, platform::vbYes };
    trigger(window(), "mnRSel");
    expectBoxes(harness.boxes.shown,
        { { Question, "Warning !", Warning }, { replace, "Warning !", Warning },
            { disk("x.com").string(), "Orvalis", platform::vbOKOnly },
            { "Done !", "Orvalis Antivirus", platform::vbInformation } });
    EXPECT_EQ(readAll(disk("x.com")), Eicar);
    EXPECT_EQ(quarantineFiles(), 0u);
}

TEST_F(QuarantineCommands, FailuresAreNamedInsteadOfDone)
{
    // Stored for a path that leaves its folder through "..", and a file too short for its path.
    const std::u16string units = u"C:\\a\\..\\..\\x.com";
    // Builds the path as UTF-16 little-endian bytes, low byte first: for example, 'C' gives the
    // two bytes "C\0".
    std::string bytes;
    for (const char16_t unit : units)
        bytes += std::string { static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8) };
    // The tail is written with an explicit length of 8 bytes, because it holds NULs and a plain
    // C-string literal would end at the first one.
    harness.folder.write("Quarantine/0016x.comAB.Ovqr", bytes + std::string("H\0E\0000\0\r\0", 8));
    // Left by an earlier version: listed by its own name, so that it can be deleted.
    harness.folder.write("Quarantine/leftover.Ovqr", "x");
    window().dcButton4->click();
    // Both records are listed: the well-formed one as x.com, and the leftover by its file name.
    ASSERT_EQ(window().lvQuar->topLevelItemCount(), 2);
    ASSERT_NE(quarantineRow("leftover.Ovqr"), nullptr);
    // The leftover shows an empty path column.
    EXPECT_EQ(quarantineRow("leftover.Ovqr")->text(1).toStdString(), "");
    selectOnly(quarantineRow("x.com"));
    harness.boxes.answers = { platform::vbYes };
    trigger(window(), "mnRSel");
    // The restore is refused with the ".." reason, and no "Done !" follows.
    expectBoxes(harness.boxes.shown,
        { { Question, "Warning !", Warning },
            { "These File[s] were not restored :\r\nC:\\a\\..\\..\\x.com : the path holds \"..\"", "Orvalis Antivirus",
                platform::vbExclamation } });
    // A refused restore keeps the record, and the leftover stays as well.
    EXPECT_EQ(quarantineFiles(), 2u);

    harness.boxes.shown.clear();
    // mnDeleteQ removes every record without needing a selection, including ones that cannot be
    // restored.
    trigger(window(), "mnDeleteQ");
    expectBoxes(harness.boxes.shown, { { "Done !", "Q-Tex", platform::vbInformation } });
    EXPECT_EQ(quarantineFiles(), 0u);
    harness.boxes.shown.clear();
    // Deleting with an empty folder still ends with "Done !".
    trigger(window(), "mnDeleteQ");
    expectBoxes(harness.boxes.shown, { { "Done !", "Q-Tex", platform::vbInformation } });
}

// With the quarantine folder gone, every row keeps the status its list has for a failure and
// says why beside it, and one message at the end names the files: the first twenty, then
// how many more, so that the box fits a screen.
TEST_F(QuarantineCommands, AFailedFixPassSaysWhyInEachRowAndInOneMessage)
{
    std::vector<std::string> names;
    // Twenty-two files, v00.com to v21.com: two more than the twenty names the failure message
    // lists.
    for (int i = 0; i < 22; ++i) {
        char name[16];
        // %02d pads the index to two digits, so names sort and read as v00..v21.
        std::snprintf(name, sizeof name, "v%02d.com", i);
        names.emplace_back(name);
        sandbox.write(names.back(), Eicar);
    }
    scanSandbox();
    ASSERT_EQ(window().lvMal->topLevelItemCount(), 22);
    // The folder is still empty after the scan, so remove() can take it away.
    std::filesystem::remove(harness.folder.path() / "Quarantine");

    // Every row fails, because the records have no folder to go to.
    trigger(window(), "mnFAQuar");

    // The reason names the quarantine folder's host path.
    const std::string why = "the quarantine folder " + (harness.folder.path() / "Quarantine").string() + " is missing";
    std::vector<std::string> listed;
    for (int i = 0; i < window().lvMal->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = window().lvMal->topLevelItem(i);
        expectStatus(row, "Can't Fix it !", 2);
        // The reason sits in the status column's tooltip of each row.
        EXPECT_EQ(row->toolTip(3).toStdString(), why) << i;
        // The first twenty rows, in list order, are the ones the message names.
        if (listed.size() < 20)
            listed.push_back(ShellScanWindow::JudgedFileOf(*row)->path);
    }
    std::string message = "These File[s] were not fixed :";
    for (const auto& path : listed)
        message += "\r\n" + path + " : " + why;
    // 22 rows minus the 20 listed leaves "2 more".
    message += "\r\nand 2 more File[s]";
    // A single box, with the fix title, follows a pass that failed for every row.
    expectBoxes(harness.boxes.shown, { { message, "Orvalis", platform::vbExclamation } });
    // Every file is still on disk with its original contents.
    for (const auto& name : names)
        EXPECT_EQ(readAll(disk(name)), Eicar) << name;

    // A later pass that fixes them takes the reasons away and says nothing.
    harness.folder.makeFolder("Quarantine");
    // With the folder back, the same command must succeed and show no box.
    harness.boxes.shown.clear();
    trigger(window(), "mnFAQuar");
    EXPECT_TRUE(harness.boxes.shown.empty());
    for (int i = 0; i < window().lvMal->topLevelItemCount(); ++i) {
        expectStatus(window().lvMal->topLevelItem(i), "Moved To Qurantine", 1);
        // Success clears the tooltip left by the failed pass.
        EXPECT_TRUE(window().lvMal->topLevelItem(i)->toolTip(3).isEmpty()) << i;
    }
}

// The protection window stays on top: the message at the end of its own pass stands over
// it, whether the main window is open or closed (the pass loads it hidden then).
TEST_F(QuarantineCommands, TheProtectionWindowsFailureMessageStandsOverIt)
{
    // write returns the host path of the new file.
    const auto file = sandbox.write("bait.com", Eicar);
    // Without the quarantine folder, the button's pass fails and ends with a message.
    std::filesystem::remove(harness.folder.path() / "Quarantine");
    for (const bool mainWindowOpen : { true, false }) {
        SCOPED_TRACE(mainWindowOpen ? "main window open" : "main window closed");
        if (!mainWindowOpen)
            harness.program().unloadMainWindow();
        // Adds a row to the protection window's list for the detected file, with the found status
        // and icon 0.
        harness.program().scanWindow.addDetectionRow(ResultList::Protection, "EICAR-Test-File", win("bait.com"),
            ovtest::JudgedAt(file), "68", "Valid\\ Not Deleted", 0, 18);
        // Only a checked row is fixed by kvbutton2.
        protection().lvRTP->topLevelItem(0)->setCheckState(0, Qt::Checked);
        protection().show();
        harness.boxes.shown.clear();
        harness.boxes.owners.clear();

        // kvbutton2 quarantines the checked rows, as the table in
        // EveryDetectionCommandOfBothWindows also expects.
        click(protection(), "kvbutton2");

        ASSERT_EQ(harness.boxes.shown.size(), 1u);
        // rfind with position 0 checks that the text starts with this prefix.
        EXPECT_EQ(harness.boxes.shown[0].text.rfind("These File[s] were not fixed :", 0), 0u);
        // The box is owned by the protection window, so it stands over it.
        EXPECT_EQ(harness.boxes.owners[0], &protection());
        EXPECT_EQ(readAll(file), Eicar);
        // Clearing keeps the next round's row at index 0.
        protection().lvRTP->clear();
    }
}

// A fix pass lets events run. A scan asked for meanwhile would clear the list and fill it
// with other files: it is refused, as a fix from the protection window and a delete of
// quarantine files are, and the pass fixes the files it took, and no others.
TEST_F(QuarantineCommands, CommandsThatWouldRefillTheListAreRefusedDuringAFixPass)
{
    // The refusal text, shown once for each command tried during a pass.
    const std::string refusal = "A fix is running. Please wait until it has ended.";
    const struct {
        const char* command;
        const char* status;
        std::size_t quarantined;
    } cases[] = { { "mnFADel", "Success !", 0 }, { "mnFAQuar", "Moved To Qurantine", 3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Empties the folder, then adds a leftover record. If mnDeleteQ were not refused, it would
        // delete the leftover, and the final count would show it.
        for (const auto& entry : std::filesystem::directory_iterator(harness.folder.path() / "Quarantine"))
            std::filesystem::remove(entry.path());
        harness.folder.write("Quarantine/leftover.Ovqr", "x");
        // Visiting the quarantine page lists the leftover before returning to the result list.
        window().dcButton4->click();
        window().dcButton2->click();
        // Files are written in a and b, but the scan below chooses only a.
        for (const char* name : { "a/1.com", "a/2.com", "a/3.com", "b/4.com", "b/5.com" })
            sandbox.write(name, Eicar);
        harness.dialogs.folders.push_back({ FolderDialogAnswer::Outcome::Chosen, win("a") });
        window().Scan[2]->click();
        // Only the three files of a are in the list.
        ASSERT_EQ(window().lvMal->topLevelItemCount(), 3);
        // A protection row for b/4.com, which kvbutton1 would fix if it were not refused.
        harness.program().scanWindow.addDetectionRow(ResultList::Protection, "EICAR-Test-File", win("b\\4.com"),
            ovtest::JudgedAt(disk("b/4.com")), "68", "Valid\\ Not Deleted", 0, 18);
        harness.boxes.shown.clear();
        harness.boxes.owners.clear();
        // The log size before the pass: a refused scan must not ask for a folder.
        const auto chooserAsks = harness.logged("ChooseFolder").size();

        bool asked = false;
        // The pump's callback runs while the fix pass lets events run. The asked flag makes it act
        // only on the first call.
        const ovtest::ScopedEventPump pump([&] {
            if (asked)
                return;
            asked = true;
            // A scan of b, if it ran, would take this answer and refill the list with other files.
            harness.dialogs.folders.push_back({ FolderDialogAnswer::Outcome::Chosen, win("b") });
            window().Scan[2]->click();
            click(protection(), "kvbutton1");
            trigger(window(), "mnDeleteQ");
        });
        // Runs the fix pass; the callback fires inside it.
        trigger(window(), c.command);

        // Proves the pass did let events run, so the refusals really came from inside it.
        EXPECT_TRUE(asked);
        const ovtest::ShownBox refused { refusal, "Orvalis", platform::vbExclamation };
        // Exactly three boxes, all refusals, in the order the callback tried the commands.
        expectBoxes(harness.boxes.shown, { refused, refused, refused });
        // Each refusal stands over the window whose command was refused.
        EXPECT_EQ(harness.boxes.owners, (std::vector<const QWidget*> { &window(), &protection(), &window() }));
        // No folder chooser was opened for the refused scan.
        EXPECT_EQ(harness.logged("ChooseFolder").size(), chooserAsks);
        // Drops the unused queued answer so it cannot reach the next case.
        harness.dialogs.folders.clear();
        ASSERT_EQ(window().lvMal->topLevelItemCount(), 3);
        for (const char* name : { "a/1.com", "a/2.com", "a/3.com" }) {
            // The pass fixed exactly the rows it took at its start.
            expectStatus(rowOf(*window().lvMal, name), c.status, 1);
            EXPECT_FALSE(std::filesystem::exists(disk(name))) << name;
        }
        // Files that only the refused commands would have reached are untouched.
        for (const char* name : { "b/4.com", "b/5.com" })
            EXPECT_EQ(readAll(disk(name)), Eicar) << name;
        ASSERT_EQ(protection().lvRTP->topLevelItemCount(), 1);
        // The protection row keeps its found status, because kvbutton1 was refused.
        expectStatus(protection().lvRTP->topLevelItem(0), "Valid\\ Not Deleted", 0);
        // The leftover record survived, so mnDeleteQ was refused.
        EXPECT_EQ(quarantineFiles(), c.quarantined + 1);
        // Clears the protection list so the next case starts with one row.
        protection().lvRTP->clear();
    }
}

// A cancelled folder chooser leaves that one file in the quarantine: the next selected
// file is still asked for, and the command ends as any other.
TEST_F(QuarantineCommands, ACancelledFolderChooserSkipsOnlyThatFile)
{
    for (const char* name : { "x1.com", "x2.com", "x3.com" })
        sandbox.write(name, Eicar);
    scanSandbox();
    // All three files go to the quarantine.
    trigger(window(), "mnFAQuar");
    sandbox.makeFolder("chosen");
    window().dcButton4->click();
    ASSERT_EQ(window().lvQuar->topLevelItemCount(), 3);
    // Selects all three records.
    for (int i = 0; i < 3; ++i)
        window().lvQuar->topLevelItem(i)->setSelected(true);
    // The test expects the chooser answers to be used in row order, so row 0 is the file that gets
    // the cancel.
    const std::string skipped = window().lvQuar->topLevelItem(0)->text(0).toStdString();
    // One answer per file: cancel for the first, then the chosen folder twice.
    harness.dialogs.folders = { { FolderDialogAnswer::Outcome::Cancelled, {} },
        { FolderDialogAnswer::Outcome::Chosen, win("chosen") }, { FolderDialogAnswer::Outcome::Chosen, win("chosen") } };
    // One Yes: the warning is asked once for the whole selection.
    harness.boxes.answers = { platform::vbYes };
    const auto asked = harness.logged("ChooseFolder").size();

    trigger(window(), "mnRSelTo");

    expectBoxes(harness.boxes.shown,
        { { Question, "Warning !", Warning }, { "Done !", "Orvalis Antivirus", platform::vbInformation } });
    // The chooser was asked three times, so a cancel does not stop the files after it.
    EXPECT_EQ(harness.logged("ChooseFolder").size(), asked + 3);
    for (const char* name : { "x1.com", "x2.com", "x3.com" }) {
        if (name == skipped)
            EXPECT_FALSE(std::filesystem::exists(disk(std::string("chosen/") + name)));
        else
            EXPECT_EQ(readAll(disk(std::string("chosen/") + name)), Eicar) << name;
    }
    EXPECT_EQ(quarantineFiles(), 1u);
    // The page is filled again after the command and shows only the record that was skipped.
    ASSERT_EQ(window().lvQuar->topLevelItemCount(), 1) << "the list was filled again";
    EXPECT_EQ(window().lvQuar->topLevelItem(0)->text(0).toStdString(), skipped);
}

// A record another user left while the quarantine folder was open to everyone is still
// theirs once the user has closed the folder: it is listed by its own name with the
// reason, restored neither to the path it names nor elsewhere, and can be deleted. So is
// a file of the user's own that another user may still write through a name elsewhere.
TEST_F(QuarantineCommands, ARecordAnotherUserCouldWriteIsListedAndDeletedButNeverRestored)
{
    const auto folder = harness.folder.path() / "Quarantine";
    sandbox.makeFolder("autostart");
    const std::string target = disk("autostart/evil.desktop").string();
    const std::string payload = "[Desktop Entry]\nExec=/bin/sh -c 'mallory was here'\n";
    // A well-formed record whose stored path points into the sandbox's autostart folder.
    const auto bytes = QuarantineFormat::Encode(target, std::vector<std::uint8_t>(payload.begin(), payload.end()));
    // The record's file name for that target, built with a fixed tag.
    const std::string record = *QuarantineFormat::FileName(target, "PLANTED1");
    // Writes the encoded bytes to file and reports whether the stream is still good.
    const auto write = [&](const std::filesystem::path& file) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        return static_cast<bool>(out);
    };
    // A folder outside the quarantine where the second case keeps its copy.
    const std::filesystem::path shared = sandbox.makeFolder("shared");
    const struct {
        const char* what;
        // Leaves the record in the folder while it is open to everyone.
        std::function<void()> leave;
        const char* why;
        bool needsRoot;
        bool needsAcls;
    } records[] = {
        { "another user's", [&] { ASSERT_TRUE(ovtest::AsOtherUser([&] { return write(folder / record); })); },
            "the quarantine file belongs to another user", true, false },
        // The user's file in a folder shared with another user, who may write it through
        // the ACL it has there, linked by that user into the quarantine folder.
        { "the user's own, linked in from a shared folder",
            [&] {
                ASSERT_TRUE(write(shared / record));
                // Adds an access ACL with a named-user entry that has rw and a mask of rw, so the
                // file can be written by someone other than its owner.
                ASSERT_TRUE(ovtest::SetAccessAcl(shared / record, "u::rw,u:65534:rw,g::r,m::rw,o::r"));
                ASSERT_TRUE(ovtest::AsOtherUser(
                    [&] { return ::link((shared / record).c_str(), (folder / record).c_str()) == 0; }));
            },
            "other users can write to the quarantine file", false, true },
        { "the user's own, with a second link",
            [&] {
                ASSERT_TRUE(write(folder / record));
                // Owner-only permissions, so the only problem left is the second link.
                std::filesystem::permissions(
                    folder / record, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
                // A second name outside the quarantine folder for the same record.
                std::filesystem::create_hard_link(folder / record, disk("second name"));
            },
            "the quarantine file has more than one link", false, false },
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.what);
        // Cases that need another user or ACL support are skipped where the process cannot provide
        // them.
        if ((r.needsRoot && ::geteuid() != 0) || (r.needsAcls && !ovtest::TakesAcls(shared)))
            continue;
        // The folder is open to everyone while the record is left, then set back to owner-only, so
        // the folder itself passes the checks and only the record is refused.
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        r.leave();
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);

        window().dcButton4->click();
        // The record is still listed, by its own file name, with an empty path and the reason in
        // the tooltip.
        ASSERT_EQ(window().lvQuar->topLevelItemCount(), 1);
        const QTreeWidgetItem* row = window().lvQuar->topLevelItem(0);
        EXPECT_EQ(row->text(0).toStdString(), record);
        EXPECT_EQ(row->text(1).toStdString(), "");
        EXPECT_EQ(row->toolTip(0).toStdString(), r.why);

        // The refusal names the record's own path in the quarantine folder, not the path stored in
        // it.
        const ShownBox refused { "These File[s] were not restored :\r\n" + (folder / record).string() + " : " + r.why,
            "Orvalis Antivirus", platform::vbExclamation };
        const auto asked = harness.logged("ChooseFolder").size();
        // Both restore commands are refused, and neither writes to the target it names or to the
        // chosen folder.
        for (const char* command : { "mnRSel", "mnRSelTo" }) {
            SCOPED_TRACE(command);
            harness.boxes.shown.clear();
            selectOnly(window().lvQuar->topLevelItem(0));
            harness.boxes.answers = { platform::vbYes };
            // Queued in case a chooser is opened; the check after the loop expects it is not.
            harness.dialogs.folders.push_back({ FolderDialogAnswer::Outcome::Chosen, win("autostart") });
            trigger(window(), command);
            expectBoxes(harness.boxes.shown, { { Question, "Warning !", Warning }, refused });
            // Nothing reached autostart, neither through the stored path nor the chosen folder.
            EXPECT_TRUE(std::filesystem::is_empty(disk("autostart")));
            EXPECT_EQ(quarantineFiles(), 1u);
        }
        // The chooser log did not grow over both commands.
        EXPECT_EQ(harness.logged("ChooseFolder").size(), asked) << "no folder is asked for a file that is not restored";
        harness.dialogs.folders.clear();

        harness.boxes.shown.clear();
        selectOnly(window().lvQuar->topLevelItem(0));
        trigger(window(), "mnDeleteSelQ");
        // Such a record can still be deleted.
        expectBoxes(harness.boxes.shown, { { "Done !", "Q-Tex", platform::vbInformation } });
        EXPECT_EQ(quarantineFiles(), 0u);
        EXPECT_EQ(window().lvQuar->topLevelItemCount(), 0);
    }
}

// A folder chosen through a link is the folder the link led to when it was chosen: the
// restore reaches that folder without links, as it reaches any.
TEST_F(QuarantineCommands, RestoreToAFolderChosenThroughALinkGoesWhereTheLinkLed)
{
    sandbox.write("x.com", Eicar);
    scanSandbox();
    trigger(window(), "mnFAQuar");
    sandbox.makeFolder("d");
    // dl is a directory link to d.
    std::filesystem::create_directory_symlink(disk("d"), disk("dl"));
    window().dcButton4->click();
    selectOnly(quarantineRow("x.com"));
    // The folder is chosen through the link.
    harness.dialogs.folders.push_back({ FolderDialogAnswer::Outcome::Chosen, win("dl") });
    harness.boxes.answers = { platform::vbYes };

    trigger(window(), "mnRSelTo");

    expectBoxes(harness.boxes.shown,
        { { Question, "Warning !", Warning }, { "Done !", "Orvalis Antivirus", platform::vbInformation } });
    // The file lands in d, the folder the link led to.
    EXPECT_EQ(readAll(disk("d/x.com")), Eicar);
    // The link itself is left as a link.
    EXPECT_TRUE(std::filesystem::is_symlink(disk("dl")));
    EXPECT_EQ(quarantineFiles(), 0u);
}

// A quarantine folder that other users may write to is neither listed nor restored or
// deleted from: the page and each command say why, naming the folder, once, and its files
// stay where they are.
TEST_F(QuarantineCommands, AQuarantineFolderOthersMayWriteToIsNotListedRestoredOrDeletedFrom)
{
    sandbox.write("x.com", Eicar);
    scanSandbox();
    trigger(window(), "mnFAQuar");
    const auto folder = harness.folder.path() / "Quarantine";
    // The reason names the folder by its host path.
    const std::string refusal = "the quarantine folder " + folder.string() + " can be written to by other users";
    const struct {
        const char* command;
        std::vector<ShownBox> boxes;
    } commands[] = {
        { "mnRSel", { { Question, "Warning !", Warning }, { refusal, "Orvalis Antivirus", platform::vbExclamation } } },
        { "mnRSelTo",
            { { Question, "Warning !", Warning }, { refusal, "Orvalis Antivirus", platform::vbExclamation } } },
        { "mnDeleteQ", { { refusal, "Q-Tex", platform::vbExclamation } } },
        { "mnDeleteSelQ", { { refusal, "Q-Tex", platform::vbExclamation } } },
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        // The folder is set to owner-only so the page lists x.com and it can be selected; then it
        // is opened to everyone just before the command.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        window().dcButton4->click();
        ASSERT_EQ(window().lvQuar->topLevelItemCount(), 1);
        selectOnly(quarantineRow("x.com"));
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        harness.boxes.shown.clear();
        harness.boxes.answers = { platform::vbYes };
        // Queued for mnRSelTo; cleared after each command.
        harness.dialogs.folders.push_back({ FolderDialogAnswer::Outcome::Chosen, sandboxWindows });

        trigger(window(), c.command);

        expectBoxes(harness.boxes.shown, c.boxes);
        harness.dialogs.folders.clear();
        // Nothing was restored to the original path.
        EXPECT_FALSE(std::filesystem::exists(disk("x.com")));
        // A refused command also empties the list.
        EXPECT_EQ(window().lvQuar->topLevelItemCount(), 0);
        // The record stays in the folder.
        EXPECT_EQ(quarantineFiles(), 1u);
    }

    harness.boxes.shown.clear();
    window().dcButton4->click();
    // Reopening the page while the folder is still writable shows the refusal once, with the
    // page's title.
    expectBoxes(harness.boxes.shown, { { refusal, "Orvalis", platform::vbExclamation } });
    EXPECT_EQ(window().lvQuar->topLevelItemCount(), 0);
    EXPECT_EQ(quarantineFiles(), 1u);
}

// Each way to the quarantine page says once why a refused folder is not listed.
TEST_F(QuarantineCommands, OpeningThePageOnARefusedFolderSaysWhyOnce)
{
    const auto folder = harness.folder.path() / "Quarantine";
    // A record in the folder, so an empty list cannot be put down to an empty folder.
    harness.folder.write("Quarantine/0010x.comAAAAAAAA.Ovqr", "x");
    // Holds the real folder in the link case.
    const ovtest::TempFolder elsewhere;
    const struct {
        const char* what;
        std::function<void()> refuse;
        const char* why;
        bool needsRoot;
    } folders[] = {
        { "writable by everyone", [&] { std::filesystem::permissions(folder, std::filesystem::perms::all); },
            "can be written to by other users", false },
        { "another user's", [&] { ASSERT_EQ(::chown(folder.c_str(), ovtest::OtherUserId, ovtest::OtherUserId), 0); },
            "belongs to another user", true },
        { "a link",
            [&] {
                // The real folder moves elsewhere, and the quarantine path becomes a link to it.
                std::filesystem::rename(folder, elsewhere.path() / "Quarantine");
                std::filesystem::create_directory_symlink(elsewhere.path() / "Quarantine", folder);
            },
            "is reached through a link", false },
    };
    const struct {
        const char* route;
        std::function<void()> open;
    } routes[] = { { "page button", [&] { window().dcButton4->click(); } },
        { "hidden page switch", [&] { window().Menu[3]->click(); } } };
    for (const auto& f : folders) {
        // Changing the owner needs root, so that case is skipped otherwise.
        if (f.needsRoot && ::geteuid() != 0)
            continue;
        f.refuse();
        for (const auto& route : routes) {
            SCOPED_TRACE(std::string(f.what) + ", " + route.route);
            harness.boxes.shown.clear();
            // Each opening shows exactly one box naming the folder and the reason.
            route.open();
            expectBoxes(harness.boxes.shown,
                { { "the quarantine folder " + folder.string() + " " + f.why, "Orvalis", platform::vbExclamation } });
            EXPECT_EQ(window().lvQuar->topLevelItemCount(), 0);
        }
        // The folder as the user keeps it, for the next case.
        if (std::filesystem::is_symlink(folder)) {
            // Undoes the link case by putting the real folder back at its path.
            std::filesystem::remove(folder);
            std::filesystem::rename(elsewhere.path() / "Quarantine", folder);
        }
        // Gives the folder back to the current user. The chown to oneself also succeeds when the
        // folder is already the user's.
        ASSERT_EQ(::chown(folder.c_str(), ::geteuid(), ::getegid()), 0);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
}

// A detected file that other names also hold lives on under them: the row and the message
// at the end of the pass say how many, the status stays that of a success.
TEST_F(QuarantineCommands, AFixedFileThatOtherNamesHoldIsReportedAtTheEndOfThePass)
{
    sandbox.write("x.com", Eicar);
    const ovtest::TempFolder elsewhere;
    // A second name outside the sandbox for the same file.
    std::filesystem::create_hard_link(disk("x.com"), elsewhere.path() / "copy.com");
    scanSandbox();

    // Deletes every detected file.
    trigger(window(), "mnFADel");

    const QTreeWidgetItem* row = window().lvMal->topLevelItem(0);
    // Success status and icon, with the count of remaining names in the tooltip.
    expectStatus(row, "Success !", 1);
    EXPECT_EQ(row->toolTip(3).toStdString(), "1 other name still holds the file");
    // The pass ends with one box naming the file and how many other names still hold it.
    expectBoxes(harness.boxes.shown,
        { { "These File[s] were fixed, but other names still hold them :\r\n" + disk("x.com").string()
                + " : 1 other name still holds the file",
            "Orvalis", platform::vbExclamation } });
    EXPECT_FALSE(std::filesystem::exists(disk("x.com")));
    // The file's contents live on under the other name.
    EXPECT_EQ(readAll(elsewhere.path() / "copy.com"), Eicar);
}

// A name holding a backslash is one name: it goes into the quarantine and comes back
// to that name, with questions naming the real path.
TEST_F(QuarantineCommands, NameWithABackslashComesBackToItself)
{
    // One file whose name holds a backslash, inside Downloads.
    sandbox.write("Downloads/..\\notes.txt", Eicar);
    // A sibling at the sandbox root that a backslash read as a separator would reach.
    sandbox.write("notes.txt", "another file, not judged");
    scanSandbox();
    trigger(window(), "mnFAQuar");
    // The file was quarantined under its own name.
    EXPECT_FALSE(std::filesystem::exists(disk("Downloads/..\\notes.txt")));
    // The sibling is untouched.
    EXPECT_EQ(readAll(disk("notes.txt")), "another file, not judged");
    window().dcButton4->click();
    // The page lists the record under the whole name, backslash included.
    selectOnly(quarantineRow("..\\notes.txt"));
    harness.boxes.answers = { platform::vbYes };

    trigger(window(), "mnRSel");

    // The path box names the real host path, with the backslash inside the name.
    expectBoxes(harness.boxes.shown,
        { { Question, "Warning !", Warning },
            { disk("Downloads/..\\notes.txt").string(), "Orvalis", platform::vbOKOnly },
            { "Done !", "Orvalis Antivirus", platform::vbInformation } });
    // The file comes back to its own name.
    EXPECT_EQ(readAll(disk("Downloads/..\\notes.txt")), Eicar);
    // The sibling is still untouched after the restore.
    EXPECT_EQ(readAll(disk("notes.txt")), "another file, not judged");
    EXPECT_EQ(quarantineFiles(), 0u);
}

TEST_F(QuarantineCommands, EveryDetectionCommandOfBothWindows)
{
    struct Case {
        bool protectionWindow;
        const char* name;
        bool button;
        // A null status means the row must be gone from the list.
        const char* statusChecked; // nullptr: the row is gone
        const char* statusUnchecked;
        bool checkedFileGone, uncheckedFileGone;
        // The number of records expected in the quarantine folder after the command.
        std::size_t quarantined;
        // Whether the protection window is hidden afterwards.
        bool closes;
    };
    const char* found = "Valid\\ Not Deleted";
    const Case cases[] = {
        { false, "mnFADel", false, "Success !", "Success !", true, true, 0, false },
        { false, "mnFAQuar", false, "Moved To Qurantine", "Moved To Qurantine", true, true, 2, false },
        { false, "mnFCDel", false, "Success !", found, true, false, 0, false },
        { false, "mnFCQuar", false, "Moved To Qurantine", found, true, false, 1, false },
        { false, "mnIAll", false, nullptr, nullptr, false, false, 0, false },
        { false, "mnIChk", false, nullptr, found, false, false, 0, false },
        { true, "mnDel", false, nullptr, nullptr, true, true, 0, true },
        { true, "mnQuar", false, nullptr, nullptr, true, true, 2, true },
        { true, "mnDelC", false, "Success !", found, true, false, 0, false },
        { true, "mnQuarC", false, "Moved To Qurantine", found, true, false, 1, false },
        { true, "mnIA", false, nullptr, nullptr, false, false, 0, true },
        { true, "mnIC", false, nullptr, found, false, false, 0, false },
        { true, "kvbutton1", true, nullptr, nullptr, true, true, 2, true },
        { true, "kvbutton2", true, "Moved To Qurantine", found, true, false, 1, false },
        { true, "kvbutton3", true, nullptr, nullptr, true, true, 0, true },
        { true, "kvbutton4", true, "Success !", found, true, false, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty quarantine folder.
        for (const auto& entry : std::filesystem::directory_iterator(harness.folder.path() / "Quarantine"))
            std::filesystem::remove(entry.path());
        // Both files are rewritten, since earlier cases removed them.
        sandbox.write("checked.com", Eicar);
        sandbox.write("unchecked.com", Eicar);
        ListView& list = c.protectionWindow ? *protection().lvRTP : *window().lvMal;
        // The list is cleared and refilled with two found rows, so the rows of each case are
        // fresh.
        list.clear();
        for (const char* name : { "checked.com", "unchecked.com" })
            harness.program().scanWindow.addDetectionRow(
                c.protectionWindow ? ResultList::Protection : ResultList::ScanResults, "EICAR-Test-File", win(name),
                ovtest::JudgedAt(disk(name)), "68", found, 0, 18);
        // Only checked.com is checked; commands that act on all rows also reach unchecked.com.
        rowOf(list, "checked.com")->setCheckState(0, Qt::Checked);
        // The protection window is shown, so that its commands can close and hide it.
        if (c.protectionWindow)
            protection().show();

        // Buttons are clicked and menu items triggered on the window that owns them.
        QWidget& owner = c.protectionWindow ? static_cast<QWidget&>(protection()) : window();
        if (c.button)
            click(owner, c.name);
        else
            trigger(owner, c.name);

        const auto* checkedRow = rowOf(list, "checked.com");
        const auto* uncheckedRow = rowOf(list, "unchecked.com");
        // A row must exist exactly when its expected status is not null.
        EXPECT_EQ(checkedRow != nullptr, c.statusChecked != nullptr);
        EXPECT_EQ(uncheckedRow != nullptr, c.statusUnchecked != nullptr);
        if (checkedRow && c.statusChecked) {
            EXPECT_EQ(checkedRow->text(3).toStdString(), c.statusChecked);
        }
        if (uncheckedRow && c.statusUnchecked) {
            EXPECT_EQ(uncheckedRow->text(3).toStdString(), c.statusUnchecked);
        }
        EXPECT_EQ(!std::filesystem::exists(disk("checked.com")), c.checkedFileGone);
        EXPECT_EQ(!std::filesystem::exists(disk("unchecked.com")), c.uncheckedFileGone);
        EXPECT_EQ(quarantineFiles(), c.quarantined);
        if (c.protectionWindow) {
            // Window-closing commands hide the protection window.
            EXPECT_EQ(protection().isHidden(), c.closes);
        }
    }
    // No detection command of either window shows a box when it succeeds.
    EXPECT_TRUE(harness.boxes.shown.empty());
}

TEST_F(QuarantineCommands, TheProtectionWindowsButtonsLeaveAFileSwappedForALinkAlone)
{
    const struct {
        const char* name;
        // The buttons that close the window clear the list, so there is no row to check.
        const char* status; // nullptr: the window closed and cleared its list
    } buttons[] = { { "kvbutton1", nullptr }, { "kvbutton2", "File Changed, Not Fixed !" }, { "kvbutton3", nullptr },
        { "kvbutton4", "File Changed, Not Fixed !" } };
    // A file that is not detected, which the link will point at.
    const auto victim = sandbox.write("documents/thesis.odt", "the user's own work");
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        // The detected file, written anew each round.
        const auto bait = sandbox.write("downloads/bait.com", Eicar);
        ListView& list = *protection().lvRTP;
        list.clear();
        harness.program().scanWindow.addDetectionRow(ResultList::Protection, "EICAR-Test-File",
            win("downloads\\bait.com"), ovtest::JudgedAt(bait), "68", "Valid\\ Not Deleted", 0, 18);
        list.topLevelItem(0)->setCheckState(0, Qt::Checked);
        protection().show();
        // After the row is added, the detected file is replaced by a link to the victim.
        std::filesystem::remove(bait);
        std::filesystem::create_symlink(victim, bait);

        click(protection(), button.name);

        // The victim keeps its contents, and the link stays a link.
        EXPECT_EQ(readAll(victim), "the user's own work");
        EXPECT_TRUE(std::filesystem::is_symlink(bait));
        // Nothing was quarantined.
        EXPECT_EQ(quarantineFiles(), 0u);
        if (button.status) {
            ASSERT_EQ(list.topLevelItemCount(), 1);
            EXPECT_EQ(list.topLevelItem(0)->text(3).toStdString(), button.status);
        }
        // The link is removed, so the next round's write creates a real file instead of following
        // the link to the victim.
        std::filesystem::remove(bait);
    }
}

} // namespace
