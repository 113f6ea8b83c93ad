// The desktop's boxes answer Enter with the button the style names as default, and are
// wide enough for their titles.
#include "platform/gui/MessageBoxes.h"
#include "tests/support/ModalKeys.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <gtest/gtest.h>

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

} // namespace
