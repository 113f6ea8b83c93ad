#pragma once
// The lock dialog: the password twice, with a box that shows them plainly.
#include "tools/folder-locker/LockDialog.h"

class QCheckBox;
class QLineEdit;

class frmPassword : public LockDialog {
    Q_OBJECT
public:
    explicit frmPassword(frmMain& main);

    QLineEdit* txtpwd;
    QLineEdit* txtRePwd;
    QCheckBox* Check1;

private:
    void cmdOK_Click();
};
