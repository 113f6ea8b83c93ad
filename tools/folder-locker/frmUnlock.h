#pragma once
// The unlock dialog: the password, checked against the folder's password line.
#include "tools/folder-locker/LockDialog.h"

class QLineEdit;

class frmUnlock : public LockDialog {
    Q_OBJECT
public:
    explicit frmUnlock(frmMain& main);

    QLineEdit* txtPassword;

private:
    void cmdOK_Click();
};
