// The music player window: "Open" with a chosen, a cancelled and a typed file, and a
// sound file written by the test that loads, reports its length and plays.
#include "tools/safe-desktop/Form2.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/WaitFor.h"
#include "tests/tools/safe-desktop/Desktop.h"
#include "tests/tools/safe-desktop/ToneWave.h"
#include "tools/safe-desktop/MediaPlayer.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>

using ovtest::Click;
using ovtest::WaitFor;

namespace {

// The chooser is declared first, so it is built before the window that takes it by reference.
struct Player {
    ovtest::ScriptedFileChooser chooser;
    Form2 window { chooser };
    QMediaPlayer* media() const { return window.WMP1()->player(); }
    void open() { Click(window.Button1()); }
};

} // namespace

TEST(Form2, AChosenFileLoadsWithoutPlayingThenAnOpenCancelledPlaysItIntoTheSink)
{
    // The chooser gives the file in Windows form, as the desktop's chooser does.
    ovtest::SandboxDrive drive;
    // write takes a Windows-form path and returns the string given to the chooser, while the sound
    // lands under the drive's folder as music/tone.wav, which is the local URL the player must
    // get.
    const std::string wave = drive.write("music\\tone.wav", ovtest::ToneWave());
    const QUrl file = QUrl::fromLocalFile(QString::fromStdString((drive.folder().path() / "music/tone.wav").string()));
    Player player;
    player.window.show();
    // The first open gets the file, the second a cancel.
    player.chooser.answers = { wave, std::nullopt };

    player.open();
    EXPECT_EQ(player.window.Text1()->text(), QString::fromStdString(wave));
    EXPECT_EQ(player.window.WMP1()->URL(), QString::fromStdString(wave));
    EXPECT_EQ(player.media()->source(), file);
    ASSERT_TRUE(WaitFor([&] { return player.media()->mediaStatus() == QMediaPlayer::LoadedMedia; }))
        << player.media()->errorString().toStdString();
    // The loaded length must be within 50 ms of ToneLengthMs.
    EXPECT_NEAR(player.media()->duration(), ovtest::ToneLengthMs, 50);
    // A predicate that is never true makes WaitFor a plain 300 ms pause, long enough to see that a
    // chosen file stays stopped even though autoStart is on.
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(player.media()->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_TRUE(player.window.WMP1()->autoStart());

    // After the cancel, the box still holds the Windows-form path and the source is unchanged, and
    // the file now plays past 200 ms.
    player.open();
    EXPECT_EQ(player.window.Text1()->text(), QString::fromStdString(wave));
    EXPECT_EQ(player.media()->source(), file);
    ASSERT_TRUE(WaitFor([&] { return player.media()->position() > 200; }))
        << player.media()->errorString().toStdString();
    EXPECT_EQ(player.media()->error(), QMediaPlayer::NoError);
    // The picture button says what it does now, to a screen reader as well.
    QAccessibleInterface* play = QAccessible::queryAccessibleInterface(player.window.WMP1()->playButton());
    // The play button's accessible name reads Pause while playing and reads Play again once the
    // tone reaches its end, within 5 seconds.
    EXPECT_EQ(play->text(QAccessible::Name).toStdString(), "Pause");
    EXPECT_TRUE(WaitFor([&] { return player.media()->mediaStatus() == QMediaPlayer::EndOfMedia; }, 5000));
    EXPECT_EQ(play->text(QAccessible::Name).toStdString(), "Play");
}

TEST(Form2, ACancelGivesThePlayerWhateverTheFileBoxHolds)
{
    struct Case {
        const char* typed;
        QUrl source;
    };
    // An empty box gives an empty URL, a path gives a local file URL, and an http address gives
    // the same URL; in each case nothing plays.
    for (const Case& c : { Case { "", QUrl() }, Case { "/no/such/file.mp3", QUrl::fromLocalFile("/no/such/file.mp3") },
             Case { "http://127.0.0.1:9/x.mp3", QUrl("http://127.0.0.1:9/x.mp3") } }) {
        Player player;
        player.window.Text1()->setText(QString::fromLatin1(c.typed));
        player.open();
        // The chooser is asked exactly once, and the typed text is left as it was.
        EXPECT_EQ(player.chooser.asked, 1);
        EXPECT_EQ(player.window.Text1()->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(player.window.WMP1()->URL(), QString::fromLatin1(c.typed));
        EXPECT_EQ(player.media()->source(), c.source);
        EXPECT_EQ(player.media()->playbackState(), QMediaPlayer::StoppedState);
    }
}
