#pragma once
// What assistive technology sees of a list or table: the desktop's own interface for it,
// except that a row, cell or child the view does not hold is answered as none, and that a
// cell of a view nobody sees is not showing. The desktop's interface prints a warning for
// each question about a row it lacks, and screen readers ask an empty list for its first
// row (is it selected, which cell stands under each header); it also tells a cell showing
// while its view is hidden, lies outside its window or covers the cell with a scroll bar,
// and the current cell focused while the focus is elsewhere.
#include "platform/gui/SightedAccessible.h"

#include <QAccessible>
#include <QHash>

namespace platform {

class ItemViewAccessible : public SightedAccessible, public QAccessibleTableInterface {
public:
    // Takes over the desktop's interface for the view, which stays registered under its own id.
    explicit ItemViewAccessible(QAccessibleInterface* desktopInterface);
    ~ItemViewAccessible() override;
    ItemViewAccessible(const ItemViewAccessible&) = delete;
    ItemViewAccessible& operator=(const ItemViewAccessible&) = delete;

    // Installed once; every list, tree and table view made afterwards gets one.
    static void InstallFactory();

    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    int columnCount() const override;
    int rowCount() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // A cell's state as the desktop tells it, with a cell of a view nobody sees, or one
    // outside what is seen of the view's rows (under its scroll bars, say), not showing and
    // not focused; and focused only while the view has the focus.
    QAccessible::State cellState(QAccessibleInterface& desktopCell) const;

private:
    struct Cell {
        QAccessibleInterface* desktop;
        QAccessible::Id ours;
    };

    bool holdsRow(int row) const;
    // The cell of ours that stands for the desktop's; anything but a cell as it is.
    QAccessibleInterface* ours(QAccessibleInterface* desktopChild) const;
    // Lets go of the cells whose desktop cell the desktop's interface has deleted.
    void dropGoneCells() const;

    QAccessibleTableInterface* m_desktopTable;
    mutable QHash<QAccessible::Id, Cell> m_cells;
};

} // namespace platform
