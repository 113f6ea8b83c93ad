#pragma once
// What assistive technology sees of a list or table: the desktop's own interface for it,
// except that a row, cell or child the view does not hold is answered as none. The
// desktop's interface prints a warning for each such question, and screen readers ask an
// empty list for its first row (is it selected, which cell stands under each header).
#include <QAccessible>

namespace platform {

class ItemViewAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    // Takes over the desktop's interface for the view, which stays registered under its own id.
    explicit ItemViewAccessible(QAccessibleInterface* desktopInterface);
    ~ItemViewAccessible() override;
    ItemViewAccessible(const ItemViewAccessible&) = delete;
    ItemViewAccessible& operator=(const ItemViewAccessible&) = delete;

    // Installed once; every list, tree and table view made afterwards gets one.
    static void InstallFactory();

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

private:
    bool holdsRow(int row) const;

    QAccessibleInterface* m_desktop;
    QAccessibleTableInterface* m_desktopTable;
    QAccessible::Id m_desktopId;
};

} // namespace platform
