#pragma once
// What assistive technology sees of a control or window: the desktop's own interface for
// it, except that a control nobody can see (hidden, or placed outside its window or frame)
// is not showing, and that a window made from a plain widget is a frame or a dialog. The
// desktop's interfaces tell only whether a control is hidden, and call such a window a
// plain widget.
#include <QAccessible>

class QWidget;

namespace platform {

class SightedAccessible : public QAccessibleInterface {
public:
    // Takes over the desktop's interface for the control, which stays registered under its own id.
    explicit SightedAccessible(QAccessibleInterface* desktopInterface);
    ~SightedAccessible() override;
    SightedAccessible(const SightedAccessible&) = delete;
    SightedAccessible& operator=(const SightedAccessible&) = delete;

    // Installed once; every control and window of the desktop's own classes made afterwards
    // gets one, and every view its ItemViewAccessible.
    static void InstallFactory();

    // The desktop's interface for the object, made while the factories let that object
    // through to the desktop's own; none when asked again while that interface is made, so
    // that a factory of ours calling it declines the inner question.
    static QAccessibleInterface* DesktopInterfaceOf(QObject* object);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

protected:
    QWidget* widget() const;
    QAccessibleInterface* desktop() const { return m_desktop; }

private:
    QAccessibleInterface* m_desktop;
    QAccessible::Id m_desktopId;
};

} // namespace platform
