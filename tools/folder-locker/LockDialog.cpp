// A dialog that loads or is cancelled leaves the action flag at 0.
#include "tools/folder-locker/LockDialog.h"

#include "platform/gui/ProgramIcons.h"
#include "platform/gui/ScreenPlacement.h"
#include "platform/gui/TitleRoom.h"
#include "platform/gui/Twips.h"
#include "tools/folder-locker/frmMain.h"

#include <QPushButton>
#include <algorithm>

// The action flag is reset when the dialog is built and again on reject, so after exec it reads 1
// only when finish was given a done outcome.
LockDialog::LockDialog(frmMain& main, const QString& caption, int cancelLeft, int height)
    : QDialog(&main)
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_main(main)
{
    setWindowTitle(caption);
    // CustomizeWindowHint with only the title hint leaves no close button, so the dialog closes
    // through OK, Cancel or Escape, which rejects.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The form's width cuts its caption in the title bar.
    setFixedSize(std::max(px(2760), platform::TitleRoom(*this, caption)), height);
    setWindowIcon(ProgramIcons::FolderLocker());
    platform::CentreOnScreen(*this);
    cmdOK->setGeometry(twipsRect(120, 120, 1140, 390));
    cmdOK->setDefault(true);
    cmdCancel->setGeometry(twipsRect(cancelLeft, 120, 1140, 390));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { m_main.lckAc = 0; });
    m_main.lckAc = 0;
}

// The refusal is stored before accept, so the caller can still read it after exec returns.
void LockDialog::finish(const FolderLock::Outcome& outcome)
{
    m_main.lckAc = outcome.done() ? 1 : 0;
    m_refusal = outcome.refusal;
    accept();
}
