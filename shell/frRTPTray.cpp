// The protection window's tray menu: the main window, the two switches it changes
// directly, the tools, the About window and the exit.
#include "platform/Drives.h"
#include "platform/gui/StartProgram.h"
#include "shell/PageServices.h"
#include "shell/Program.h"
#include "shell/ProtectionServices.h"
#include "shell/SettingCheckBox.h"
#include "shell/basConfig.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"

#include <QMenu>
#include <array>

namespace {

struct Tool {
    const char* control;
    const char* caption;
    // The program file in the program folder.
    const char* fileName;
};

constexpr std::array<Tool, 6> Tools = { {
    { "MnFoLck", "Folder Lock", "Cubbyra" },
    { "MnMendrix", "Fix Document", "Mendrix" },
    { "MnProMgr", "Process Manager", "Process" },
    { "MnStarMgr", "Startup Manager", "Bootwarden" },
    { "MnOSK", "On Screen Keyboard", "Keyboard" },
    { "mnSheltrix", "Sheltrix", "Sheltrix" },
} };

QAction* addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

}

void frRTP::buildTrayMenu()
{
    mnFile = new QMenu(QStringLiteral("File"), this);
    mnFile->setObjectName(QStringLiteral("mnFile"));
    mnOP = addItem(mnFile, "mnOP", QStringLiteral("Open Orvalis Interface"));
    mnFile->addSeparator();
    mnROS = addItem(mnFile, "mnROS", QStringLiteral("Run on Start-Up"));
    mnEP = addItem(mnFile, "mnEP", QStringLiteral("Enable OV-Protection"));
    for (QAction* item : { mnROS, mnEP }) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    mnFile->addSeparator();
    mnTools = mnFile->addMenu(QStringLiteral("Tools"));
    mnTools->setObjectName(QStringLiteral("mnTools"));
    for (const Tool& tool : Tools) {
        const char* fileName = tool.fileName;
        connect(addItem(mnTools, tool.control, QString::fromLatin1(tool.caption)), &QAction::triggered, this,
            [this, fileName] { StartTool(fileName); });
    }
    mnSetting = addItem(mnFile, "mnSetting", QStringLiteral("Setting"));
    mnSetting->setVisible(false);
    mnAbout = addItem(mnFile, "mnAbout", QStringLiteral("About"));
    mnHelp = addItem(mnFile, "mnHelp", QStringLiteral("Cancel Menu"));
    mnFile->addSeparator();
    mnEA = addItem(mnFile, "mnEA", QStringLiteral("Exit Aplication"));

    connect(mnOP, &QAction::triggered, this, &frRTP::mnOP_Click);
    // Qt has already turned the mark over; the handlers decide from the mark the user
    // clicked and then set the one that holds.
    connect(mnROS, &QAction::triggered, this, [this](bool checked) {
        mnROS->setChecked(!checked);
        mnROS_Click();
    });
    connect(mnEP, &QAction::triggered, this, [this](bool checked) {
        mnEP->setChecked(!checked);
        mnEP_Click();
    });
    connect(mnAbout, &QAction::triggered, this, &frRTP::mnAbout_Click);
    connect(mnEA, &QAction::triggered, this, &frRTP::mnEA_Click);
}

void frRTP::mnOP_Click()
{
    frMain& window = m_program.mainWindow();
    window.setWindowState(Qt::WindowNoState);
    window.show();
}

void frRTP::ShowMainWindow() { m_program.mainWindow().show(); }

void frRTP::mnROS_Click()
{
    const std::int16_t on = mnROS->isChecked() ? 0 : 1;
    // Loading a closed main window applies the settings file; the click's change comes
    // after it, so the file's value cannot undo it.
    m_program.mainWindow();
    if (!basConfig::SetRunAtStartup(m_program, on))
        basConfig::ReportFailures(m_program, {}, { mnROS->text().toStdString() });
}

void frRTP::mnEP_Click()
{
    basConfig::ShowProtectionState(m_program, !m_program.protectionSwitch.on());
}

void frRTP::mnAbout_Click() { m_program.pages().ShowAbout(m_program, false); }

void frRTP::mnEA_Click()
{
    m_program.protection().DeleteTrayIcon(m_program);
    m_program.unloadMainWindow();
    m_program.unloadProtectionWindow();
    m_program.End();
}

void frRTP::StartTool(const char* fileName)
{
    // The tools start in the root of drive C:, whatever folder that stands for.
    const auto workingFolder = platform::DriveTable::current().toLinux("C:\\");
    platform::StartProgram(m_program.programDirectory() / fileName, workingFolder.value_or("/"));
}

void frRTP::TrayIcon_DoubleClick()
{
    m_program.mainWindow().setWindowState(Qt::WindowNoState);
    raise();
    activateWindow();
}
