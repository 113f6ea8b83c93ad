// The unlock dialog stays open after a wrong password for another try.
#include "tools/folder-locker/frmUnlock.h"

#include "platform/gui/AnsiText.h"
#include "tools/folder-locker/PasswordBox.h"
#include "tools/folder-locker/PasswordHash.h"
#include "tools/folder-locker/frmMain.h"

#include <QLineEdit>
#include <QPushButton>

frmUnlock::frmUnlock(frmMain& main)
    : LockDialog(main, QStringLiteral("Are You Sure Unlock Folder"), 1320, 92)
    , txtPassword(PasswordBox::Make(*this, "txtPassword", QStringLiteral("&Password:"), 40))
{
    // cmdOK is wired here, while Cancel was already wired to reject in LockDialog.
    connect(cmdOK, &QPushButton::clicked, this, &frmUnlock::cmdOK_Click);
    txtPassword->setFocus();
}

void frmUnlock::cmdOK_Click()
{
    // The typed text is taken as UTF-8 to match how frmPassword hashed it. A wrong password shows
    // a message and returns without finish.
    if (!PasswordHash::Matches(m_main.Pwd, txtPassword->text().toUtf8().toStdString())) {
        m_main.boxes().show(this, "Invalid password try again.", frmMain::Title, platform::vbCritical);
        return;
    }
    // lckAction 6 matches the lock dialog's, so Unlock recognises an unedited customisation file
    // by comparing it with CustomisationText(6).
    finish(m_main.LockFolder(platform::ToAnsi(m_main.txtFolder->text()), 1, {}, 6, false));
}
