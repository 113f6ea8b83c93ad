#pragma once
// The folder locker's main window: the lock and unlock buttons and their flows.
#include "platform/gui/FolderChooser.h"
#include "platform/gui/MessageBoxes.h"
#include "tools/folder-locker/FolderLock.h"

#include <QWidget>
#include <functional>

class QDialog;
class QLineEdit;
class QPushButton;

class frmMain : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Title = "Folder Locker";

    frmMain(platform::MessageBoxes& boxes, platform::FolderChooser& chooser, FolderLock::FileSteps& steps,
        QWidget* parent = nullptr);

    // How a dialog is shown modally; tests answer it in place of a user.
    std::function<void(QDialog&)> showModal;

    // Lockz 0 locks with the password, 1 unlocks. A refused or failed step leaves the
    // folder as it was.
    FolderLock::Outcome LockFolder(const std::string& fPathName, int Lockz, const std::string& Passwrd, int LckAction, bool LockHide);

    platform::MessageBoxes& boxes() const { return m_boxes; }
    QPushButton* lockButton() const { return m_lock; }
    QPushButton* unlockButton() const { return m_unlock; }

    std::string Pwd; // the password line of the folder being unlocked
    std::int16_t lckAc = 0;
    QLineEdit* txtFolder;

private:
    void LockClick();
    void UnlockClick();
    // The chosen folder, or nothing when the flow ends here.
    std::optional<std::string> Choose(const std::string& title, const std::string& refusal);

    platform::MessageBoxes& m_boxes;
    platform::FolderChooser& m_chooser;
    FolderLock::FileSteps& m_steps;
    QPushButton* m_lock;
    QPushButton* m_unlock;
};
