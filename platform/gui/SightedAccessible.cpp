// The desktop's interface answers every question; only the control's state is told with
// what the user can see of it, and a window's role with what kind of window it is.
#include "platform/gui/SightedAccessible.h"

#include "platform/gui/ControlSight.h"
#include "platform/gui/ItemViewAccessible.h"

#include <QAbstractItemView>
#include <QWidget>
#include <mutex>

namespace platform {

namespace {

// The object whose desktop interface is being made: every factory of ours lets it through
// to the desktop's own factory instead of wrapping it again (DesktopInterfaceOf answers none).
QObject* s_makingDesktopInterfaceOf = nullptr;

bool IsDesktopClass(const QString& className) { return className.startsWith(QLatin1Char('Q')); }

QAccessibleInterface* MakeSightedAccessible(const QString& className, QObject* object)
{
    // The most derived of the desktop's classes; a class of ours has its own factory or
    // is met again under its desktop base class.
    if (object == nullptr || !IsDesktopClass(className) || !object->isWidgetType()
        || qobject_cast<QAbstractItemView*>(object) != nullptr)
        return nullptr;
    QAccessibleInterface* desktop = SightedAccessible::DesktopInterfaceOf(object);
    return desktop == nullptr ? nullptr : new SightedAccessible(desktop);
}

} // namespace

SightedAccessible::SightedAccessible(QAccessibleInterface* desktopInterface)
    : m_desktop(desktopInterface)
    , m_desktopId(QAccessible::uniqueId(desktopInterface))
{
}

SightedAccessible::~SightedAccessible()
{
    // By id: when the control goes, the registry may have deleted the desktop's interface first.
    QAccessible::deleteAccessibleInterface(m_desktopId);
}

void SightedAccessible::InstallFactory()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(MakeSightedAccessible); });
    ItemViewAccessible::InstallFactory();
}

QAccessibleInterface* SightedAccessible::DesktopInterfaceOf(QObject* object)
{
    if (object == s_makingDesktopInterfaceOf)
        return nullptr;
    QObject* const outer = s_makingDesktopInterfaceOf;
    s_makingDesktopInterfaceOf = object;
    QAccessibleInterface* desktop = QAccessible::queryAccessibleInterface(object);
    s_makingDesktopInterfaceOf = outer;
    return desktop;
}

QWidget* SightedAccessible::widget() const { return static_cast<QWidget*>(m_desktop->object()); }

bool SightedAccessible::isValid() const { return m_desktop->isValid(); }
QObject* SightedAccessible::object() const { return m_desktop->object(); }
QWindow* SightedAccessible::window() const { return m_desktop->window(); }

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> SightedAccessible::relations(
    QAccessible::Relation match) const
{
    return m_desktop->relations(match);
}

QAccessibleInterface* SightedAccessible::focusChild() const { return m_desktop->focusChild(); }
QAccessibleInterface* SightedAccessible::childAt(int x, int y) const { return m_desktop->childAt(x, y); }
QAccessibleInterface* SightedAccessible::parent() const { return m_desktop->parent(); }

QAccessibleInterface* SightedAccessible::child(int index) const
{
    return index >= 0 && index < m_desktop->childCount() ? m_desktop->child(index) : nullptr;
}

int SightedAccessible::childCount() const { return m_desktop->childCount(); }

int SightedAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return m_desktop->indexOfChild(child);
}

QString SightedAccessible::text(QAccessible::Text kind) const { return m_desktop->text(kind); }
void SightedAccessible::setText(QAccessible::Text kind, const QString& text) { m_desktop->setText(kind, text); }
QRect SightedAccessible::rect() const { return m_desktop->rect(); }
QAccessible::Role SightedAccessible::role() const
{
    // The desktop tells a window made from a plain widget as a plain widget; a screen
    // reader announces a window as a frame, or a dialog.
    const QAccessible::Role role = m_desktop->role();
    if (role != QAccessible::Client || !m_desktop->isValid() || !widget()->isWindow())
        return role;
    switch (widget()->windowType()) {
    case Qt::Window:
    case Qt::Tool:
        return QAccessible::Window;
    case Qt::Dialog:
    case Qt::Sheet:
        return QAccessible::Dialog;
    default:
        return role;
    }
}

QAccessible::State SightedAccessible::state() const
{
    return m_desktop->isValid() ? WithSight(m_desktop->state(), *widget()) : m_desktop->state();
}

QColor SightedAccessible::foregroundColor() const { return m_desktop->foregroundColor(); }
QColor SightedAccessible::backgroundColor() const { return m_desktop->backgroundColor(); }
void* SightedAccessible::interface_cast(QAccessible::InterfaceType type) { return m_desktop->interface_cast(type); }

} // namespace platform
