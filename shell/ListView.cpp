// The details-view list.
#include "shell/ListView.h"

#include "platform/gui/ClassicFonts.h"
#include "platform/gui/ItemViewAccessible.h"
#include "platform/gui/Twips.h"
#include "shell/GridLineDelegate.h"

#include <QHeaderView>
#include <QScrollBar>

ListView::ListView(QWidget* parent, const QString& name)
    : QTreeWidget(parent)
{
    platform::ItemViewAccessible::InstallFactory();
    setObjectName(name);
    // Rows are flat and selected whole. Only one row can be selected until setMultiSelect(true).
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setIconSize(QSize(16, 16));
    setFont(platform::ClassicFont(platform::Face::Arial, 8.25));
    setItemDelegate(new GridLineDelegate(this));
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::ColumnClick);
    // The point is mapped from viewport to screen coordinates, so a receiver can pop up a menu
    // there directly.
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { emit contextMenuAt(viewport()->mapToGlobal(at)); });
}

void ListView::setColumns(std::span<const ListColumn> columns)
{
    QStringList texts;
    for (const auto& column : columns)
        texts << QString::fromLatin1(column.text);
    setColumnCount(static_cast<int>(columns.size()));
    setHeaderLabels(texts);
    // The alignments are cleared so that a shorter set of columns leaves no stale entries. Only
    // rows added later take the new alignments.
    m_alignments.clear();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const auto& column = columns[static_cast<std::size_t>(i)];
        // Widths are given in twips and converted to pixels with px.
        setColumnWidth(i, px(column.widthTwips));
        headerItem()->setTextAlignment(i, column.alignment | Qt::AlignVCenter);
        m_alignments.push_back(column.alignment);
    }
}

void ListView::setMultiSelect(bool multiple)
{
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QTreeWidgetItem* ListView::addRow(const QStringList& texts, int icon)
{
    auto* row = new QTreeWidgetItem();
    for (int i = 0; i < texts.size(); ++i) {
        row->setText(i, texts[i]);
        // Texts beyond the last column's alignment keep the default alignment.
        if (i < static_cast<int>(m_alignments.size()))
            row->setTextAlignment(i, m_alignments[static_cast<std::size_t>(i)] | Qt::AlignVCenter);
    }
    // A check box is added only in column 0, and only for rows added after setCheckBoxes(true).
    if (m_checkBoxes)
        row->setCheckState(0, Qt::Unchecked);
    setRowIcon(row, icon);
    // This binary search finds the first row whose column-0 text is greater, comparing by
    // QString's operator<. For example, with rows a, b, b, c and a new b: middle 2 is b, not
    // greater, so low becomes 3; middle 3 is c, greater, so high becomes 3. The new row goes in at
    // 3, after both existing b rows.
    if (m_keptSorted) {
        // After the last row whose text is not greater: equal texts keep their order.
        int low = 0;
        int high = topLevelItemCount();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (row->text(0) < topLevelItem(middle)->text(0))
                high = middle;
            else
                low = middle + 1;
        }
        insertTopLevelItem(low, row);
    } else {
        addTopLevelItem(row);
    }
    return row;
}

namespace {

constexpr int IconIndexRole = Qt::UserRole + 2;

}

void ListView::setRowIcon(QTreeWidgetItem* row, int icon)
{
    // An index out of range, such as -1, leaves the row without an icon and without a stored
    // index, so rowIcon returns -1 for it.
    if (icon >= 0 && icon < imageCount()) {
        row->setIcon(0, m_icons[static_cast<std::size_t>(icon)]);
        // The index is stored in a data role because a QIcon cannot be matched back to its place
        // in the image list.
        row->setData(0, IconIndexRole, icon);
    }
}

int ListView::rowIcon(const QTreeWidgetItem& row)
{
    const QVariant icon = row.data(0, IconIndexRole);
    return icon.isValid() ? icon.toInt() : -1;
}

void ListView::scrollDownPixels(int pixels)
{
    // The scroll range follows the rows only after the view has laid them out.
    doItemsLayout();
    // QScrollBar clamps the value to its range, so a request past the end stops at the bottom.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + pixels);
}

void ListView::ColumnClick(int column)
{
    if (!m_sortOnClick)
        return;
    // m_sortColumn starts at -1, so the first click on any column sorts it ascending. For example,
    // clicking column 2 sorts ascending, clicking it again sorts descending, and then clicking
    // column 1 sorts ascending.
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_sortOrder = Qt::AscendingOrder;
    m_sortColumn = column;
    // This sorts once only. Later rows are not placed by this order; with setKeptSorted they go in
    // by column 0, ascending.
    sortItems(column, m_sortOrder);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, m_sortOrder);
}
