// The desktop's boxes answer Enter with the button the style names as default, are wide
// enough for their titles, and fit the screen with their buttons whatever their text.
#include "platform/gui/MessageBoxes.h"
#include "tests/support/ModalKeys.h"
#include "tests/support/WaitFor.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace platform;

TEST(MessageBoxes, EnterPressesTheDefaultButtonTheStyleNames)
{
    struct Case {
        std::int32_t style;
        std::int32_t answer;
    };
    const Case cases[] = {
        { vbOKOnly, vbOK },
        { vbOKCancel, vbOK },
        { vbOKCancel | vbDefaultButton2, vbCancel },
        { vbAbortRetryIgnore | vbDefaultButton2, vbRetry },
        { vbAbortRetryIgnore | vbDefaultButton3, vbIgnore },
        { vbYesNoCancel | vbExclamation, vbYes },
        { vbYesNoCancel | vbExclamation | vbDefaultButton2, vbNo },
        { vbYesNoCancel | vbDefaultButton3, vbCancel },
        { vbYesNo | vbQuestion | vbDefaultButton2, vbNo },
        { vbRetryCancel | vbDefaultButton2, vbCancel },
        // A default past the box's buttons is its first.
        { vbYesNo | vbDefaultButton3, vbYes },
    };
    const auto boxes = MakeDesktopMessageBoxes();
    for (const auto& c : cases) {
        const ovtest::ModalKeys enter(Qt::Key_Return);
        EXPECT_EQ(boxes->show(nullptr, "Go on?", "Question", c.style), c.answer) << "style " << c.style;
        EXPECT_EQ(enter.pressed(), 1);
    }
}

TEST(MessageBoxes, ABoxWithAShortTextIsWideEnoughForItsTitle)
{
    const std::string title = "Orvalis Antivirus - Information about the last scan";
    int boxWidth = 0;
    const ovtest::ModalKeys enter(Qt::Key_Return, [&](QWidget& box) { boxWidth = box.width(); });
    MakeDesktopMessageBoxes()->show(nullptr, "Done !", title, vbInformation);
    // The window manager's face is unknown: the box fits the title in the program's face
    // and in the desktop's.
    for (QFont face : { QApplication::font(), QFontDatabase::systemFont(QFontDatabase::TitleFont) }) {
        face.setBold(true);
        EXPECT_GT(boxWidth, QFontMetrics(face).horizontalAdvance(QString::fromStdString(title)) + 60)
            << face.toString().toStdString();
    }
}

// A deep path or a long list would make a box taller than the screen, its OK below the
// screen's edge: the box fits, showing both ends of the text, and the whole text stays
// in its details; a text that fits is shown as it is. Under a window manager the box
// with the path is also saved as a picture.
TEST(MessageBoxes, ABoxFitsTheScreenWithItsButtonsWhateverItsText)
{
    std::string path;
    for (int i = 0; path.size() < 8000; ++i)
        path += "\\folder-" + std::to_string(i);
    const auto listOf = [](int files) {
        std::string list;
        for (int i = 0; i < files; ++i)
            list += "C:\\Samples\\file-" + std::to_string(i) + ".exe: in use\n";
        return list;
    };
    struct Case {
        const char* name;
        std::string text;
        bool cut;
    };
    const Case cases[] = {
        { "deep path", "Could not read C:" + path + ": No such file or directory", true },
        { "long list", listOf(300) + "were left alone.", true },
        { "list of twenty", listOf(20) + "and 3 more were left alone.", false },
        { "short text", "C:\\Samples has been locked.", false },
        { "path of a few rows", "C:" + path.substr(0, 120) + " has been locked.", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString whole = QString::fromStdString(c.text);
        const ovtest::ModalKeys enter(Qt::Key_Return, [&](QWidget& shown) {
            auto& box = dynamic_cast<QMessageBox&>(shown);
            const bool managed = QGuiApplication::platformName() == QLatin1String("xcb");
            // A window manager frames and paints the box a while after Qt shows it.
            if (managed) {
                ovtest::WaitFor([&] { return box.frameGeometry() != box.geometry(); });
                ovtest::WaitFor([] { return false; }, 500);
            }
            const QRect screen = box.screen()->availableGeometry();
            const QRect frame = box.frameGeometry();
            EXPECT_TRUE(screen.contains(frame))
                << frame.width() << "x" << frame.height() << " at " << frame.x() << "," << frame.y()
                << " on a screen of " << screen.width() << "x" << screen.height();
            QAbstractButton* ok = box.button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
            // A long path may break between its folders, where nothing shows.
            const QString seen = box.text().remove(QChar(0x200B));
            if (c.cut) {
                EXPECT_NE(seen.toStdString(), c.text);
                EXPECT_TRUE(seen.startsWith(whole.left(40))) << seen.left(80).toStdString();
                EXPECT_TRUE(seen.endsWith(whole.right(16))) << seen.right(80).toStdString();
                EXPECT_EQ(box.detailedText().toStdString(), c.text);
            } else {
                EXPECT_EQ(seen.toStdString(), c.text);
                EXPECT_TRUE(box.detailedText().isEmpty());
            }
            if (managed && c.cut && c.name == std::string("deep path")) {
                QDir().mkpath(QStringLiteral(OV_SCREENSHOT_DIR));
                box.screen()->grabWindow(0).save(QStringLiteral(OV_SCREENSHOT_DIR "/message-box-deep-path.png"));
            }
        });
        EXPECT_EQ(MakeDesktopMessageBoxes()->show(nullptr, c.text, "Orvalis Folder Locker", vbCritical), vbOK);
        EXPECT_EQ(enter.pressed(), 1);
    }
}

} // namespace
