#pragma once
// What the lock and unlock dialogs share: the fixed frame with OK and Cancel, the
// main window's action flag, and whether an accepted action failed.
#include "tools/folder-locker/FolderLock.h"

#include <QDialog>
#include <string>

class QPushButton;
class frmMain;

class LockDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Why the folder could not be changed after OK was accepted; empty otherwise.
    const std::string& refusal() const { return m_refusal; }

protected:
    LockDialog(frmMain& main, const QString& caption, int cancelLeft, int height);
    // Records the outcome of the action and closes the dialog.
    void finish(const FolderLock::Outcome& outcome);

    frmMain& m_main;

private:
    std::string m_refusal;
};
