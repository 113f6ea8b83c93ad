// The protection window.
#include "shell/frRTP.h"

#include "platform/gui/ClassicFonts.h"
#include "platform/gui/Topmost.h"
#include "platform/gui/Twips.h"
#include "shell/Controls.h"
#include "shell/DetectionMenu.h"
#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/ProtectionServices.h"
#include "shell/frMain.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>

namespace {

// Each button's command carries the same numbers as one of these menu entries: Quarantine All as
// mnQuar, Quarantine Selected as mnQuarC, Delect All as mnDel and Delete Selected as mnDelC.
constexpr std::array<DetectionCommand, 6> MenuCommands = { { { "mnDel", 0, 0, true }, { "mnQuar", 0, 1, true },
    { "mnDelC", 1, 0, false }, { "mnQuarC", 1, 1, false }, { "mnIA", 2, 2, true }, { "mnIC", 3, 2, false } } };

// Each button reaches to the next one's left edge, so none covers another.
struct ButtonCommand {
    const char* caption;
    int left;
    int width;
    DetectionCommand command;
};
// The last button ends at 4560 + 1560 = 6120, short of Close at 7200, and Close ends at 7200 +
// 1455 = 8655, the list's width.
constexpr std::array<ButtonCommand, 4> ButtonCommands
    = { { { "Quarantine All", 0, 1440, { "kvbutton1", 0, 1, true } },
        { "Quarantine Selected", 1440, 1560, { "kvbutton2", 1, 1, false } },
        { "Delect All", 3000, 1560, { "kvbutton3", 0, 0, true } },
        { "Delete Selected", 4560, 1560, { "kvbutton4", 1, 0, false } } } };

// In twips, like every rectangle passed to twipsRect.
constexpr int ButtonTop = 3000;
constexpr int CloseWidth = 1455;
constexpr int ButtonHeight = 495;

}

frRTP::frRTP(Program& program)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_program(program)
{
    setObjectName(QStringLiteral("frRTP"));
    setWindowTitle(QStringLiteral("Orvalis Protection"));
    setFixedSize(px(8685), px(3690));
    setFont(platform::ClassicFont(platform::Face::Arial, 8.25, true));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    lvRTP = new ListView(this, QStringLiteral("lvRTP"));
    lvRTP->setGeometry(twipsRect(0, 120, 8655, 2775));
    // The whole window is the list: a screen reader names it as the title bar does.
    lvRTP->setAccessibleName(windowTitle());
    // The tray menu must be built before the connect below, which needs mnEP to exist so that the
    // protection switch can keep its check mark in step.
    buildTrayMenu();
    connect(&m_program.protectionSwitch, &ProtectionSwitch::changed, mnEP, &QAction::setChecked);
    // Creates watcher element 0, which the watcher code keeps always present.
    AddIEObj(0);

    // One index pairs each slot of kvbutton with its entry in ButtonCommands; the lambda copies i,
    // so each click runs its own button's command.
    for (std::size_t i = 0; i < kvbutton.size(); ++i) {
        const ButtonCommand& button = ButtonCommands[i];
        kvbutton[i] = addButton(this, QString::fromLatin1(button.command.name), QString::fromLatin1(button.caption),
            twipsRect(button.left, ButtonTop, button.width, ButtonHeight));
        connect(kvbutton[i], &QPushButton::clicked, this, [this, i] { run(ButtonCommands[i].command); });
    }
    cClose = addButton(
        this, QStringLiteral("cClose"), QStringLiteral("Close"), twipsRect(7200, ButtonTop, CloseWidth, ButtonHeight));
    connect(cClose, &QPushButton::clicked, this, &frRTP::cClose_Click);

    mnlvRTP = new QMenu(this);
    mnlvRTP->setObjectName(QStringLiteral("mnlvRTP"));
    FillDetectionMenu(*mnlvRTP, MenuCommands, [this](const DetectionCommand& command) { run(command); });
    connect(lvRTP, &ListView::contextMenuAt, mnlvRTP, [this](const QPoint& at) { mnlvRTP->popup(at); });
}

void frRTP::run(const DetectionCommand& command)
{
    // A command refused while a fix runs leaves the rows as they are.
    if (m_program.FixItems(command.mode, ResultList::Protection, command.action) && command.thenClose)
        cClose_Click();
}

void frRTP::cClose_Click()
{
    // The list is emptied before hiding, so reopening the window shows only detections added after
    // this.
    lvRTP->clear();
    hide();
    // Takes the window out of the topmost layer so that it no longer stays above other windows
    // while hidden.
    platform::SetTopMost(*this, 0);
}

void frRTP::Form_Load()
{
    setWindowIcon(m_program.mainWindow().windowIcon());
    // The watchers are compacted at every load, but the tray icon is added only when this is not a
    // command-line instance.
    CompactObject();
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
