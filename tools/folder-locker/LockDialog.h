#pragma once
// What the lock and unlock dialogs share: the fixed frame with OK and Cancel, the
// main window's action flag, and whether an accepted action failed.
#include <QDialog>

class QPushButton;
class frmMain;

class LockDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // True when OK was accepted but the folder could not be changed.
    bool failed() const { return m_failed; }

protected:
    LockDialog(frmMain& main, const QString& caption, int cancelLeft, int height);
    // Records the outcome of the action and closes the dialog.
    void finish(bool done);

    frmMain& m_main;

private:
    bool m_failed = false;
};
