// The pop-up menus of the scan result list and the quarantine list, and the way menus are filled.
#include "shell/DetectionMenu.h"
#include "shell/Program.h"
#include "shell/frMain.h"

#include <QMenu>

namespace {

constexpr std::array<DetectionCommand, 6> ResultListCommands
    = { { { "mnFADel", 0, 0, false }, { "mnFAQuar", 0, 1, false }, { "mnFCDel", 1, 0, false },
        { "mnFCQuar", 1, 1, false }, { "mnIAll", 2, 2, false }, { "mnIChk", 3, 2, false } } };

}

void frMain::buildListMenus()
{
    // Each command is passed whole to the lambda, which hands its mode and action to FixItems for
    // the scan result list.
    FillDetectionMenu(*mnLvMal, ResultListCommands, [this](const DetectionCommand& command) {
        m_program.FixItems(command.mode, ResultList::ScanResults, command.action);
    });

    // The entry with null fields becomes a separator between the restore and delete commands.
    addMenuItems(*mnlvQuar,
        {
            { "mnRSel", "Restore Selected File[s]", &frMain::mnRSel_Click },
            { "mnRSelTo", "Restore Selected File[s] to . . .", &frMain::mnRSelTo_Click },
            { nullptr, nullptr, nullptr },
            { "mnDeleteQ", "Delete All File[s]", &frMain::mnDeleteQ_Click },
            { "mnDeleteSelQ", "Delete Selected File[s]", &frMain::mnDeleteSelQ_Click },
        });
}

void frMain::addMenuItems(QMenu& menu, std::initializer_list<MenuItem> items)
{
    for (const auto& item : items) {
        // Only the name is tested, so a separator needs a null name; its caption and handler are
        // not read.
        if (!item.name) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // The handler is a member-function pointer called on this window. The checked flag that
        // triggered sends is dropped, since the handlers take no arguments.
        connect(action, &QAction::triggered, this, item.handler);
    }
}
