// The six commands of a detection list's menu.
#include "shell/DetectionMenu.h"

#include <QMenu>

namespace {

// The item takes the command's name as its object name, and triggering it hands a copy of the
// command to run. The menu is the connection's context, so the connection goes with the menu.
QAction* addCommand(QMenu& menu, const QString& caption, const DetectionCommand& command,
    const std::function<void(const DetectionCommand&)>& run)
{
    QAction* item = menu.addAction(caption);
    item->setObjectName(QString::fromLatin1(command.name));
    QObject::connect(item, &QAction::triggered, &menu, [run, command] { run(command); });
    return item;
}

} // namespace

void FillDetectionMenu(
    QMenu& menu, const std::array<DetectionCommand, 6>& commands, std::function<void(const DetectionCommand&)> run)
{
    // Commands are taken by position: 0 and 1 go under Fix All, 2 and 3 under Fix Checked, and 4
    // and 5 become top-level items after the separator. Reordering the array moves each effect to
    // a different caption.
    QMenu* fixAll = menu.addMenu(QStringLiteral("Fix All Item[s]"));
    QMenu* fixChecked = menu.addMenu(QStringLiteral("Fix Checked Item[s]"));
    addCommand(*fixAll, QStringLiteral("Delete"), commands[0], run);
    addCommand(*fixAll, QStringLiteral("Quarantine"), commands[1], run);
    addCommand(*fixChecked, QStringLiteral("Delete"), commands[2], run);
    addCommand(*fixChecked, QStringLiteral("Quarantine"), commands[3], run);
    menu.addSeparator();
    addCommand(menu, QStringLiteral("Ignore All Item[s]"), commands[4], run);
    addCommand(menu, QStringLiteral("Ignore Checked Item[s]"), commands[5], run);
}
