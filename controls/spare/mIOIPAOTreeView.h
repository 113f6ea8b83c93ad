#pragma once
// Keeps the tree view's navigation keys in the tree window: while the tree window has
// the focus, a key the host bound as a shortcut is offered to the tree view first, and
// the navigation keys stay with the tree instead of firing the host's shortcut. Every
// other key goes the usual way.
#include <QObject>

class ucTreeView;

class mIOIPAOTreeView : public QObject {
    Q_OBJECT

public:
    // Watches the owner's tree window until TerminateIPAO or the hook's end.
    mIOIPAOTreeView(ucTreeView* owner, QWidget* treeWindow);
    ~mIOIPAOTreeView() override;
    void TerminateIPAO();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ucTreeView* m_owner;
    QWidget* m_treeWindow;
};
