// Tree view key hook.
#include "controls/spare/mIOIPAOTreeView.h"

#include "controls/spare/ucTreeView.h"

#include <QKeyEvent>

mIOIPAOTreeView::mIOIPAOTreeView(ucTreeView* owner, QWidget* treeWindow)
    : m_owner(owner)
    , m_treeWindow(treeWindow)
{
    m_treeWindow->installEventFilter(this);
}

mIOIPAOTreeView::~mIOIPAOTreeView()
{
    TerminateIPAO();
}

void mIOIPAOTreeView::TerminateIPAO()
{
    if (m_treeWindow)
        m_treeWindow->removeEventFilter(this);
    m_treeWindow = nullptr;
    m_owner = nullptr;
}

bool mIOIPAOTreeView::eventFilter(QObject* watched, QEvent* event)
{
    // An accepted override sends the key to the tree window as a key press.
    if (m_owner && watched == m_treeWindow && event->type() == QEvent::ShortcutOverride
        && m_owner->TranslateAccelerator(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return false;
}
