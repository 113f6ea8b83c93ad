// The repair tool's window driven as a user drives it, with scripted boxes and chooser.
#include "tools/document-repair/frDoc.h"
#include "platform/gui/ButtonKeys.h"
#include "platform/gui/ProgramIcons.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TmpfsMount.h"
#include "tests/support/UnnamedControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using ScriptedChooser = ovtest::ScriptedFileChooser;

// Drives the repair window through its public controls, with a scripted file chooser answering
// Browse and scripted message boxes recording each box instead of showing it. Each test builds a
// fresh frDoc on those two fakes, puts a path into Text1 by browsing with Command1 or by typing,
// clicks Command2 to fix, and then checks the recorded boxes and the files left in a sandbox
// drive. Sig is the byte run the fix looks for: a good input is junk followed by Sig, and its
// repaired copy must start at Sig. A tmpfs mount remounted read-only makes the output write fail.
const std::string Sig = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Binary mode keeps every byte as stored, so the comparisons below see exactly what the repair
// wrote.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

TEST(frDoc, BrowseFillsThePathAndACancelLeavesIt)
{
    ovtest::ScriptedMessageBoxes boxes;
    ScriptedChooser chooser;
    // The chooser hands out its answers in order: the first click gets a path, and the second gets
    // nullopt, the same as Cancel, which must leave the typed path alone.
    chooser.answers = { std::string("C:\\docs\\a.doc"), std::nullopt };
    frDoc window(boxes, chooser);
    // The icons are compared as 32x32 images because QIcon itself has no equality.
    EXPECT_EQ(window.windowIcon().pixmap(32, 32).toImage(), ProgramIcons::Suite().pixmap(32, 32).toImage());
    window.Command1()->click();
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("C:\\docs\\a.doc"));
    window.Command1()->click();
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("C:\\docs\\a.doc"));
    // Neither a chosen path nor a cancelled chooser may raise a message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(frDoc, FixAnswersEveryOutcomeWithItsMessage)
{
    ovtest::SandboxDrive sandbox;
    // The four bytes of junk come before Sig, so the repair must drop them: the output should be
    // Sig followed by "body".
    sandbox.write("good.doc", "junk" + Sig + "body");
    sandbox.write("plain.txt", "no document here");
    struct Case {
        std::string path;
        std::string message;
    };
    // One good file, a text file without Sig, an absent file and an empty path; the last three
    // must all get the same refusal text.
    const Case cases[] = {
        { ovtest::SandboxDrive::win("good.doc"), "File sukses disembuhkan" },
        { ovtest::SandboxDrive::win("plain.txt"), "Bukan Pola file MsWord" },
        { ovtest::SandboxDrive::win("missing.doc"), "Bukan Pola file MsWord" },
        { "", "Bukan Pola file MsWord" },
    };
    // A new window and new fakes for each case, so boxes.shown holds only this case's boxes.
    for (const auto& c : cases) {
        ovtest::ScriptedMessageBoxes boxes;
        ScriptedChooser chooser;
        frDoc window(boxes, chooser);
        window.Text1()->setText(QString::fromStdString(c.path));
        window.Command2()->click();
        // ASSERT rather than EXPECT, so index 0 below is read only when exactly one box was
        // recorded.
        ASSERT_EQ(boxes.shown.size(), 1u) << c.path;
        EXPECT_EQ(boxes.shown[0].text, c.message) << c.path;
        EXPECT_EQ(boxes.shown[0].title, "Mendrix");
        EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
    }
    // The output name is the input path with "_repaired_.doc" appended, so good.doc gives
    // good.doc_repaired_.doc, holding everything from Sig onward.
    EXPECT_EQ(ReadAll(sandbox.folder().path() / "good.doc_repaired_.doc"), Sig + "body");
    // A refused input must leave no output file behind.
    EXPECT_FALSE(sandbox.exists("plain.txt_repaired_.doc"));
    EXPECT_FALSE(sandbox.exists("missing.doc_repaired_.doc"));
}

TEST(frDoc, EnterOnTheFocusedFixButtonFixes)
{
    // Enter must press the focused button for this test, so the call is made before the window is
    // built.
    platform::PressFocusedButtonsWithEnter();
    ovtest::ScriptedMessageBoxes boxes;
    ScriptedChooser chooser;
    frDoc window(boxes, chooser);
    window.show();
    window.activateWindow();
    // The window must be active before setFocus can take effect; the ASSERT stops here if it never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Command2()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window.Command2());
    // Text1 is empty, so the fix refuses; one refusal box therefore shows that Return reached
    // Command2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Bukan Pola file MsWord");
}

TEST(frDoc, AFailedWriteKeepsTheEarlierOutputAndNamesIt)
{
    ovtest::SandboxDrive sandbox;
    // A 1 MiB tmpfs under the sandbox folder; where mounting is not possible the test is skipped
    // rather than failed.
    ovtest::TmpfsMount mount(sandbox.folder().path() / "stick", 1 << 20);
    if (!mount.mounted())
        GTEST_SKIP() << ovtest::TmpfsMount::skipReason();
    sandbox.write("stick\\a.doc", "junk" + Sig + "new body");
    sandbox.write("stick\\a.doc_repaired_.doc", "earlier output");
    // The mount goes read-only only after both files exist, so the fix finds a good input but
    // cannot replace the earlier output.
    ASSERT_TRUE(mount.remountReadOnly());

    ovtest::ScriptedMessageBoxes boxes;
    ScriptedChooser chooser;
    frDoc window(boxes, chooser);
    const std::string path = ovtest::SandboxDrive::win("stick\\a.doc");
    window.Text1()->setText(QString::fromStdString(path));
    window.Command2()->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // rfind with position 0 checks only the start of the text; the system's reason after the colon
    // is not compared.
    EXPECT_EQ(boxes.shown[0].text.rfind("Could not write " + path + "_repaired_.doc: ", 0), 0u) << boxes.shown[0].text;
    // The failed write must not have truncated or replaced the earlier output.
    EXPECT_EQ(ReadAll(sandbox.folder().path() / "stick" / "a.doc_repaired_.doc"), "earlier output");
}

TEST(frDoc, EveryCaptionFits)
{
    ovtest::ScriptedMessageBoxes boxes;
    ScriptedChooser chooser;
    frDoc window(boxes, chooser);
    // ClippedCaptions lists each caption that does not fit its control, so an empty list means
    // every caption fits.
    EXPECT_EQ(ovtest::ClippedCaptions(window), std::vector<std::string> {});
}

TEST(frDoc, ThePathBoxIsNamedByTheLabelAboveIt)
{
    ovtest::ScriptedMessageBoxes boxes;
    ScriptedChooser chooser;
    frDoc window(boxes, chooser);
    window.show();
    // Every control must have an accessible name, and the path box takes its name from the label
    // text.
    EXPECT_EQ(ovtest::UnnamedControls(window), std::vector<std::string> {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.Text1())->text(QAccessible::Name).toStdString(),
        "Yang mau disembuhin . .");
}
