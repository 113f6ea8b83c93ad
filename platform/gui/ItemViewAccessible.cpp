// The desktop's interface for a view answers every question it can; the ones about rows,
// cells and children the view does not hold stop here, and its cells are handed out
// behind cells of ours that tell what the user sees of them.
#include "platform/gui/ItemViewAccessible.h"

#include "platform/gui/ControlSight.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <mutex>

namespace platform {

namespace {

// Factory given to QAccessible: it answers only for the listed view classes, wrapping the
// interface the desktop would make, and returns null otherwise so the desktop's own handling
// applies.
QAccessibleInterface* MakeItemViewAccessible(const QString& className, QObject* object)
{
    // The most derived of the desktop's view classes that the desktop gives a table interface.
    static const QStringList viewClasses = { QStringLiteral("QTreeView"), QStringLiteral("QListView"),
        QStringLiteral("QTableView") };
    if (object == nullptr || !viewClasses.contains(className) || qobject_cast<QAbstractItemView*>(object) == nullptr)
        return nullptr;
    QAccessibleInterface* desktop = SightedAccessible::DesktopInterfaceOf(object);
    // A view whose desktop interface has no table interface gets no wrapper, since every table
    // call here is passed on to it.
    if (desktop == nullptr || desktop->tableInterface() == nullptr)
        return nullptr;
    // The factory hands the new interface to QAccessible, which registers it and owns it.
    return new ItemViewAccessible(desktop);
}

// The part of the view that shows a child: the header of its kind for a header cell, the
// viewport (what the scroll bars and headers leave) for a row or cell, the whole view for
// anything else.
const QWidget& ShowingArea(const QAbstractItemView& view, QAccessible::Role role)
{
    switch (role) {
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader: {
        const Qt::Orientation orientation = role == QAccessible::ColumnHeader ? Qt::Horizontal : Qt::Vertical;
        // Only direct children are searched; a view without a header of that orientation falls
        // back to the whole view.
        for (const QHeaderView* header : view.findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly)) {
            if (header->orientation() == orientation)
                return *header;
        }
        return view;
    }
    case QAccessible::Cell:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::Row:
        return *view.viewport();
    default:
        return view;
    }
}

// A cell of the desktop's interface, reached by its id: the desktop's interface deletes
// its cells when the rows change, and this one then answers as gone.
class ViewCell : public QAccessibleInterface {
public:
    ViewCell(const ItemViewAccessible& view, QAccessible::Id desktopId)
        : m_view(view)
        , m_desktopId(desktopId)
    {
    }

    // Looked up by id on each call, so a cell the desktop has deleted gives null rather than a
    // pointer to freed memory.
    QAccessibleInterface* desktop() const { return QAccessible::accessibleInterface(m_desktopId); }

    bool isValid() const override { return desktop() != nullptr && desktop()->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view.window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        return isValid() ? desktop()->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The parent is the view's interface, whose cell map owns this cell.
    QAccessibleInterface* parent() const override { return const_cast<ItemViewAccessible*>(&m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override { return isValid() ? desktop()->text(kind) : QString(); }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (isValid())
            desktop()->setText(kind, text);
    }
    QRect rect() const override { return isValid() ? desktop()->rect() : QRect(); }
    QAccessible::Role role() const override { return isValid() ? desktop()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State gone;
        gone.invalid = true;
        // A deleted cell reports invalid; a live one takes its state from the view, so visibility
        // and focus follow what the user sees.
        return isValid() ? m_view.cellState(*desktop()) : gone;
    }
    QColor foregroundColor() const override { return isValid() ? desktop()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return isValid() ? desktop()->backgroundColor() : QColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return isValid() ? desktop()->interface_cast(type) : nullptr;
    }

private:
    // The view deletes each of its cells in its destructor, so this reference does not outlive it.
    const ItemViewAccessible& m_view;
    QAccessible::Id m_desktopId;
};

} // namespace

ItemViewAccessible::ItemViewAccessible(QAccessibleInterface* desktopInterface)
    : SightedAccessible(desktopInterface)
    , m_desktopTable(desktopInterface->tableInterface())
{
}

ItemViewAccessible::~ItemViewAccessible()
{
    // Deletes only the wrappers registered through ours(); the desktop's cells stay with the
    // desktop interface.
    for (const Cell& cell : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(cell.ours);
}

void ItemViewAccessible::InstallFactory()
{
    static std::once_flag installed;
    // The factory is installed once, however often this is called.
    std::call_once(installed, [] { QAccessible::installFactory(MakeItemViewAccessible); });
}

QAccessible::State ItemViewAccessible::cellState(QAccessibleInterface& desktopCell) const
{
    QAccessible::State state = desktopCell.state();
    const auto& view = static_cast<const QAbstractItemView&>(*widget());
    // The current cell of a view without the focus is where the focus returns to, not
    // where it is: the control that has it says so.
    if (!view.hasFocus())
        state.focused = false;
    // A hidden view hides every cell, so no cell can keep the focus.
    if (!view.isVisible()) {
        state.invisible = true;
        state.focused = false;
        return state;
    }
    const QWidget& area = ShowingArea(view, desktopCell.role());
    const QRect seen = SeenRect(area);
    // Both rectangles in screen coordinates: a viewport seen as (0,0,200,100) at screen (50,80)
    // covers (50,80) to (249,179), so a cell at screen y 300 is marked offscreen and loses the
    // focus.
    if (seen.isEmpty() || !seen.translated(area.mapToGlobal(QPoint(0, 0))).intersects(desktopCell.rect())) {
        state.offscreen = true;
        state.focused = false;
    }
    return state;
}

void ItemViewAccessible::dropGoneCells() const
{
    for (auto cell = m_cells.begin(); cell != m_cells.end();) {
        // An entry stays while its id still maps to the same desktop interface; a deleted id, or
        // one now given to another interface, drops it.
        if (QAccessible::accessibleInterface(cell.key()) == cell->desktop) {
            ++cell;
            continue;
        }
        QAccessible::deleteAccessibleInterface(cell->ours);
        cell = m_cells.erase(cell);
    }
}

QAccessibleInterface* ItemViewAccessible::ours(QAccessibleInterface* desktopChild) const
{
    // Null and children with a QObject of their own pass through unwrapped; only object-less cells
    // get a wrapper.
    if (desktopChild == nullptr || desktopChild->object() != nullptr)
        return desktopChild;
    const QAccessible::Id desktopId = QAccessible::uniqueId(desktopChild);
    const auto known = m_cells.constFind(desktopId);
    // The pointer is compared as well as the id, since an id the desktop freed can be given to a
    // new interface.
    if (known != m_cells.constEnd() && known->desktop == desktopChild)
        return QAccessible::accessibleInterface(known->ours);
    // Stale entries are swept before adding, so the map does not keep cells the desktop has
    // dropped.
    dropGoneCells();
    auto* cell = new ViewCell(*this, desktopId);
    // Registered to get our own id; the entry keeps the desktop pointer for the staleness check
    // and our id for deleting the wrapper later.
    m_cells.insert(desktopId, Cell { desktopChild, QAccessible::registerAccessibleInterface(cell) });
    return cell;
}

// Guards the calls that take a row: a row outside 0 to rowCount-1 answers null, empty or false
// here and never reaches the desktop's table.
bool ItemViewAccessible::holdsRow(int row) const { return row >= 0 && row < m_desktopTable->rowCount(); }

QAccessibleInterface* ItemViewAccessible::focusChild() const { return ours(desktop()->focusChild()); }
QAccessibleInterface* ItemViewAccessible::childAt(int x, int y) const { return ours(desktop()->childAt(x, y)); }
// The base class's child is wrapped the same way as the other children handed out.
QAccessibleInterface* ItemViewAccessible::child(int index) const { return ours(SightedAccessible::child(index)); }

int ItemViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // One of our cells is mapped back to its desktop cell before the desktop is asked for its
    // index; a gone cell has no index.
    if (const auto* cell = dynamic_cast<const ViewCell*>(child))
        return cell->isValid() ? desktop()->indexOfChild(cell->desktop()) : -1;
    return desktop()->indexOfChild(child);
}

void* ItemViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Answers for the table interface itself, so callers reach the guarded and wrapping table
    // methods here.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return SightedAccessible::interface_cast(type);
}

QAccessibleInterface* ItemViewAccessible::caption() const { return m_desktopTable->caption(); }
QAccessibleInterface* ItemViewAccessible::summary() const { return m_desktopTable->summary(); }
int ItemViewAccessible::columnCount() const { return m_desktopTable->columnCount(); }
int ItemViewAccessible::rowCount() const { return m_desktopTable->rowCount(); }

QAccessibleInterface* ItemViewAccessible::cellAt(int row, int column) const
{
    // Both indexes are checked: in a 5-row table, row 5 or column -1 gives null.
    if (!holdsRow(row) || column < 0 || column >= m_desktopTable->columnCount())
        return nullptr;
    return ours(m_desktopTable->cellAt(row, column));
}

int ItemViewAccessible::selectedCellCount() const { return m_desktopTable->selectedCellCount(); }
int ItemViewAccessible::selectedColumnCount() const { return m_desktopTable->selectedColumnCount(); }
int ItemViewAccessible::selectedRowCount() const { return m_desktopTable->selectedRowCount(); }
QString ItemViewAccessible::columnDescription(int column) const { return m_desktopTable->columnDescription(column); }

QString ItemViewAccessible::rowDescription(int row) const
{
    return holdsRow(row) ? m_desktopTable->rowDescription(row) : QString();
}

QList<QAccessibleInterface*> ItemViewAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells = m_desktopTable->selectedCells();
    // Every selected cell is wrapped, so its state tells what the user sees of it.
    for (QAccessibleInterface*& cell : cells)
        cell = ours(cell);
    return cells;
}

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
    // The desktop table updates first, which can delete cells, and then the wrappers whose cells
    // went are dropped.
    m_desktopTable->modelChange(event);
    dropGoneCells();
}

} // namespace platform
