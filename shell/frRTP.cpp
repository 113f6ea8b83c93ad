// The protection window.
#include "shell/frRTP.h"

#include "shell/Fonts.h"
#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/ProtectionServices.h"
#include "shell/Twips.h"
#include "shell/frMain.h"

#include <QCloseEvent>

frRTP::frRTP(Program& program)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_program(program)
{
    setObjectName(QStringLiteral("frRTP"));
    setWindowTitle(QStringLiteral("Orvalis Protection"));
    setFixedSize(px(8685), px(3690));
    setFont(shellFont(Face::Arial, 8.25, true));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    lvRTP = new ListView(this, QStringLiteral("lvRTP"));
    lvRTP->setGeometry(twipsRect(0, 120, 8655, 2775));
    buildTrayMenu();
}

void frRTP::Form_Load()
{
    setWindowIcon(m_program.mainWindow().windowIcon());
    m_program.protection().CompactObject(m_program);
    if (m_program.shell.CommandLineInstance == OvTrue)
        return;
    m_program.protection().AddTrayIcon(m_program);
}

void frRTP::closeEvent(QCloseEvent* event)
{
    // Closing only hides it: the watchers and the tray icon's owner stay.
    event->ignore();
    hide();
}
