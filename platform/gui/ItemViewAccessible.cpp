// The desktop's interface for a view answers every question it can; only the ones about
// rows, cells and children the view does not hold stop here.
#include "platform/gui/ItemViewAccessible.h"

#include <QAbstractItemView>
#include <mutex>

namespace platform {

namespace {

// The view whose desktop interface is being made: the factory lets it through to the
// desktop's own factory instead of wrapping it again.
QObject* s_makingDesktopInterfaceOf = nullptr;

QAccessibleInterface* MakeItemViewAccessible(const QString& className, QObject* object)
{
    // The most derived of the desktop's view classes that the desktop gives a table interface.
    static const QStringList viewClasses = { QStringLiteral("QTreeView"), QStringLiteral("QListView"),
        QStringLiteral("QTableView") };
    if (object == nullptr || object == s_makingDesktopInterfaceOf || !viewClasses.contains(className)
        || qobject_cast<QAbstractItemView*>(object) == nullptr)
        return nullptr;
    s_makingDesktopInterfaceOf = object;
    QAccessibleInterface* desktop = QAccessible::queryAccessibleInterface(object);
    s_makingDesktopInterfaceOf = nullptr;
    if (desktop == nullptr || desktop->tableInterface() == nullptr)
        return nullptr;
    return new ItemViewAccessible(desktop);
}

} // namespace

ItemViewAccessible::ItemViewAccessible(QAccessibleInterface* desktopInterface)
    : m_desktop(desktopInterface)
    , m_desktopTable(desktopInterface->tableInterface())
    , m_desktopId(QAccessible::uniqueId(desktopInterface))
{
}

ItemViewAccessible::~ItemViewAccessible()
{
    // By id: when the view goes, the registry may have deleted the desktop's interface first.
    QAccessible::deleteAccessibleInterface(m_desktopId);
}

void ItemViewAccessible::InstallFactory()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(MakeItemViewAccessible); });
}

bool ItemViewAccessible::holdsRow(int row) const { return row >= 0 && row < m_desktopTable->rowCount(); }

bool ItemViewAccessible::isValid() const { return m_desktop->isValid(); }
QObject* ItemViewAccessible::object() const { return m_desktop->object(); }
QWindow* ItemViewAccessible::window() const { return m_desktop->window(); }

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ItemViewAccessible::relations(
    QAccessible::Relation match) const
{
    return m_desktop->relations(match);
}

QAccessibleInterface* ItemViewAccessible::focusChild() const { return m_desktop->focusChild(); }
QAccessibleInterface* ItemViewAccessible::childAt(int x, int y) const { return m_desktop->childAt(x, y); }
QAccessibleInterface* ItemViewAccessible::parent() const { return m_desktop->parent(); }

QAccessibleInterface* ItemViewAccessible::child(int index) const
{
    return index >= 0 && index < m_desktop->childCount() ? m_desktop->child(index) : nullptr;
}

int ItemViewAccessible::childCount() const { return m_desktop->childCount(); }

int ItemViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return m_desktop->indexOfChild(child);
}

QString ItemViewAccessible::text(QAccessible::Text kind) const { return m_desktop->text(kind); }
void ItemViewAccessible::setText(QAccessible::Text kind, const QString& text) { m_desktop->setText(kind, text); }
QRect ItemViewAccessible::rect() const { return m_desktop->rect(); }
QAccessible::Role ItemViewAccessible::role() const { return m_desktop->role(); }
QAccessible::State ItemViewAccessible::state() const { return m_desktop->state(); }
QColor ItemViewAccessible::foregroundColor() const { return m_desktop->foregroundColor(); }
QColor ItemViewAccessible::backgroundColor() const { return m_desktop->backgroundColor(); }

void* ItemViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return m_desktop->interface_cast(type);
}

QAccessibleInterface* ItemViewAccessible::caption() const { return m_desktopTable->caption(); }
QAccessibleInterface* ItemViewAccessible::summary() const { return m_desktopTable->summary(); }
int ItemViewAccessible::columnCount() const { return m_desktopTable->columnCount(); }
int ItemViewAccessible::rowCount() const { return m_desktopTable->rowCount(); }

QAccessibleInterface* ItemViewAccessible::cellAt(int row, int column) const
{
    if (!holdsRow(row) || column < 0 || column >= m_desktopTable->columnCount())
        return nullptr;
    return m_desktopTable->cellAt(row, column);
}

int ItemViewAccessible::selectedCellCount() const { return m_desktopTable->selectedCellCount(); }
int ItemViewAccessible::selectedColumnCount() const { return m_desktopTable->selectedColumnCount(); }
int ItemViewAccessible::selectedRowCount() const { return m_desktopTable->selectedRowCount(); }
QString ItemViewAccessible::columnDescription(int column) const { return m_desktopTable->columnDescription(column); }

QString ItemViewAccessible::rowDescription(int row) const
{
    return holdsRow(row) ? m_desktopTable->rowDescription(row) : QString();
}

QList<QAccessibleInterface*> ItemViewAccessible::selectedCells() const { return m_desktopTable->selectedCells(); }
QList<int> ItemViewAccessible::selectedColumns() const { return m_desktopTable->selectedColumns(); }
QList<int> ItemViewAccessible::selectedRows() const { return m_desktopTable->selectedRows(); }
bool ItemViewAccessible::isColumnSelected(int column) const { return m_desktopTable->isColumnSelected(column); }
bool ItemViewAccessible::isRowSelected(int row) const { return holdsRow(row) && m_desktopTable->isRowSelected(row); }
bool ItemViewAccessible::selectRow(int row) { return holdsRow(row) && m_desktopTable->selectRow(row); }
bool ItemViewAccessible::selectColumn(int column) { return m_desktopTable->selectColumn(column); }
bool ItemViewAccessible::unselectRow(int row) { return holdsRow(row) && m_desktopTable->unselectRow(row); }
bool ItemViewAccessible::unselectColumn(int column) { return m_desktopTable->unselectColumn(column); }

void ItemViewAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    m_desktopTable->modelChange(event);
}

} // namespace platform
