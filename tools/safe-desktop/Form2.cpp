// The music player window's layout and its "Open".
#include "tools/safe-desktop/Form2.h"

#include "controls/button/StoredButton.h"
#include "platform/gui/AnsiText.h"
#include "platform/gui/TaskbarEntry.h"
#include "platform/gui/Twips.h"
#include "tools/safe-desktop/MediaPlayer.h"
#include "tools/safe-desktop/SheltrixResource.h"

#include <QLineEdit>

// CustomizeWindowHint limits the frame to a title and a close box, with no minimise or maximise.
Form2::Form2(platform::FileChooser& chooser, QWidget* parent)
    : QWidget(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::CustomizeWindowHint)
    , m_cd1(chooser)
    , m_text1(new QLineEdit(this))
    , m_button1(
          StoredButton(this, SheltrixResource(QStringLiteral("Form2")), QStringLiteral("Button1"), 3360, 0, 1215, 375))
    , m_wmp1(new MediaPlayer(QStringLiteral("WMP1"), this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Music Player"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFixedSize(px(4575), px(4095));
    move(px(7380), px(4050));
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAccessibleName(QStringLiteral("File to play"));
    m_text1->setGeometry(twipsRect(0, 0, 3375, 375));
    m_wmp1->setGeometry(twipsRect(0, 480, 4575, 3615));
    // There is no taskbar to bring the window back from, so it stays off it.
    platform::KeepOffTaskbar(*this);
    connect(m_button1, &Button::Click, this, &Form2::Button1_Click);
}

void Form2::Button1_Click()
{
    // A cancel keeps the last chosen name. The box then reverts to that file, discarding any typed
    // text, or keeps the typed text if nothing was ever chosen.
    if (auto file = m_cd1.chooseFile(this))
        m_fileName = platform::FromAnsi(*file);
    if (!m_fileName.isEmpty())
        m_text1->setText(m_fileName);
    // setURL checks autostart when it is called. The flag set on the next line therefore affects
    // only later opens, unless it was already on.
    m_wmp1->setURL(m_text1->text());
    m_wmp1->setAutoStart(true);
}
