// The main window's removable-drive poll: a Custom Scan of each drive that appears.
#include "platform/Drives.h"
#include "shell/Program.h"
#include "shell/ProtectionServices.h"
#include "shell/basUSB.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"

#include <QTimer>

void frMain::tmFD_Timer()
{
    if (m_program.shell.CommandLineInstance == OvTrue) {
        tmFD->stop();
        return;
    }
    // A scan, a real-time pass or a fix lets events run: the next tick looks again once it
    // is over, and finds the drive still new.
    if (m_program.work.walking() || m_program.work.fixing())
        return;
    // Media come and go: the table is read again at every look.
    platform::DriveTable::setCurrent(platform::DriveTable::current().reread());
    RemovableDriveState& drives = m_program.shell.removableDrives;
    if (basUSB::FindNewRemovableDrive(drives, platform::DriveTable::current()) != OvTrue)
        return;
    m_program.protection().ShowBalloon(m_program, "New Removeable Disk Detected", "Information", 1);
    m_program.scan().PendingScanPath = std::string { static_cast<char>(drives.LastRemovableDrive), ':', '\\' };
    show();
    Menu_Click(0);
    Scan_Click(2);
}
