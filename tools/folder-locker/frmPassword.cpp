// The lock dialog's checks come before the lock; it stays open after a refusal.
#include "tools/folder-locker/frmPassword.h"

#include "platform/gui/AnsiText.h"
#include "tools/folder-locker/PasswordBox.h"
#include "tools/folder-locker/frmMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Cancel sits at 1440 twips and the dialog is 158 pixels high, with the two password boxes at
// pixel rows 40 and 84.
frmPassword::frmPassword(frmMain& main)
    : LockDialog(main, QStringLiteral("Are you sure lock folder"), 1440, 158)
    , txtpwd(PasswordBox::Make(*this, "txtpwd", QStringLiteral("&Password"), 40))
    , txtRePwd(PasswordBox::Make(*this, "txtRePwd", QStringLiteral("&Confirm Password:"), 84))
    , Check1(new QCheckBox(QStringLiteral("Show password"), this))
{
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(8, 130, 160, 20);
    // Both boxes switch together, so the plain view always applies to the password and its
    // confirmation alike.
    connect(Check1, &QCheckBox::toggled, this, [this](bool plain) {
        PasswordBox::ShowPlain(*txtpwd, plain);
        PasswordBox::ShowPlain(*txtRePwd, plain);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmPassword::cmdOK_Click);
    // The dialog opens ready for typing; on OK, Enter at once would only be refused.
    txtpwd->setFocus();
}

void frmPassword::cmdOK_Click()
{
    // The length counts UTF-16 units of the QString, so "abcde" is refused and "abcdef" passes. A
    // refusal returns without finish, so the dialog stays open.
    if (txtpwd->text().size() <= 5) {
        m_main.boxes().show(
            this, "Password length 6 character at least, try again..", frmMain::Title, platform::vbExclamation);
        return;
    }
    // A mismatch is refused the same way, with the dialog left open.
    if (txtRePwd->text() != txtpwd->text()) {
        m_main.boxes().show(
            this, "Confirm password not correct, pz try again...", frmMain::Title, platform::vbExclamation);
        return;
    }
    // The password is hashed from its UTF-8 bytes, the folder path comes from the hidden box via
    // ToAnsi, and lckAction 6 is passed with hide off.
    finish(m_main.LockFolder(
        platform::ToAnsi(m_main.txtFolder->text()), 0, txtpwd->text().toUtf8().toStdString(), 6, false));
}
