// The lock and unlock flows: refusals first, then the modal dialog, then the outcome.
#include "tools/folder-locker/frmMain.h"

#include "platform/FileSystem.h"
#include "platform/gui/AnsiText.h"
#include "platform/gui/CommandButton.h"
#include "platform/gui/ProgramIcons.h"
#include "platform/gui/ScreenPlacement.h"
#include "platform/gui/Twips.h"
#include "tools/folder-locker/PasswordHash.h"
#include "tools/folder-locker/frmPassword.h"
#include "tools/folder-locker/frmUnlock.h"

#include <QLineEdit>
#include <QPushButton>

// showModal defaults to exec. txtFolder stays hidden and only carries the chosen path from the
// flows into the dialogs, which read it when OK is clicked.
frmMain::frmMain(
    platform::MessageBoxes& boxes, platform::FolderChooser& chooser, FolderLock::FileSteps& steps, QWidget* parent)
    : QWidget(parent)
    , showModal([](QDialog& dialog) { dialog.exec(); })
    , txtFolder(new QLineEdit(this))
    , m_boxes(boxes)
    , m_chooser(chooser)
    , m_steps(steps)
    , m_lock(new CommandButton(QStringLiteral("Pilih Path yang di Lock"), this))
    , m_unlock(new CommandButton(QStringLiteral("Pilih Path yang di Unlock"), this))
{
    setWindowTitle(QString::fromLatin1(Title));
    setFixedSize(px(3360), px(1050));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setWindowIcon(ProgramIcons::FolderLocker());
    platform::CentreOnScreen(*this);
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    txtFolder->hide();
    m_lock->setGeometry(twipsRect(90, 180, 1365, 735));
    m_unlock->setGeometry(twipsRect(1680, 180, 1485, 735));
    connect(m_lock, &QPushButton::clicked, this, &frmMain::LockClick);
    connect(m_unlock, &QPushButton::clicked, this, &frmMain::UnlockClick);
}

namespace {

// Shows the dialog for the chosen folder and tells how its action ended.
template <typename Dialog> void RunDialog(frmMain& main, const std::string& path, const std::string& action)
{
    // The path goes into txtFolder before the dialog is built, because the dialog's OK handler
    // reads it from there.
    main.txtFolder->setText(platform::FromAnsi(path));
    Dialog dialog(main);
    main.showModal(dialog);
    // A flag of 1 means the action was done. A refusal means OK was accepted but the action
    // failed. With neither, the dialog was cancelled or closed and no message is shown.
    if (main.lckAc == 1)
        main.boxes().show(&main, path + " has been " + action + ".", frmMain::Title, platform::vbInformation);
    else if (!dialog.refusal().empty())
        main.boxes().show(
            &main, path + " could not be " + action + ".\r\n" + dialog.refusal(), frmMain::Title, platform::vbCritical);
}

} // namespace

std::optional<std::string> frmMain::Choose(const std::string& title, const std::string& refusal)
{
    const auto chosen = m_chooser.chooseFolder(this, title);
    // A cancelled choice or an all-blank path ends the flow silently.
    if (!chosen || QString::fromStdString(*chosen).trimmed().isEmpty())
        return std::nullopt;
    const std::string path = QString::fromStdString(*chosen).trimmed().toStdString();
    // A trimmed path of three characters or fewer is refused with the path shown in brackets;
    // "C:\" is three characters, so it is refused.
    if (path.size() <= 3) {
        m_boxes.show(this, refusal + " [" + path + "]", Title, platform::vbCritical);
        return std::nullopt;
    }
    return path;
}

void frmMain::LockClick()
{
    const auto path = Choose("Lock the Folder", "Cannot lock this folder");
    if (!path)
        return;
    // An existing password file, or a link at its name, counts as already locked, so the lock
    // never writes over it.
    if (platform::PathExists(FolderLock::Inside(*path, FolderLock::PasswordFile))
        || platform::IsSymbolicLink(FolderLock::Inside(*path, FolderLock::PasswordFile))) {
        m_boxes.show(
            this, "This folder already locked. Select other folder that unlock.", Title, platform::vbInformation);
        return;
    }
    RunDialog<frmPassword>(*this, *path, "locked");
}

void frmMain::UnlockClick()
{
    const auto path = Choose("Unlock the Folder", "Cannot unlock this folder");
    if (!path)
        return;
    const auto line = FolderLock::ReadPasswordLine(*path);
    // A folder whose password line cannot be read is reported as not locked.
    if (!line) {
        m_boxes.show(this, "The folder does not locked. Select other folder which locked by this program..", Title,
            platform::vbInformation);
        return;
    }
    // The stored line is what frmUnlock checks the typed password against.
    Pwd = *line;
    RunDialog<frmUnlock>(*this, *path, "unlocked");
}

FolderLock::Outcome frmMain::LockFolder(
    const std::string& fPathName, int Lockz, const std::string& Passwrd, int LckAction, bool LockHide)
{
    // Lockz 0 hashes the password first, so a failed hash refuses before the folder is touched.
    if (Lockz == 0) {
        const auto line = PasswordHash::Hash(Passwrd);
        if (!line)
            return { "The password could not be hashed." };
        return FolderLock::Lock(fPathName, *line, LckAction, LockHide, m_steps);
    }
    // Lockz 1 ignores Passwrd and LockHide; any other value is refused without a step.
    if (Lockz == 1)
        return FolderLock::Unlock(fPathName, LckAction, m_steps);
    return { "Lockz is neither 0 nor 1." };
}
