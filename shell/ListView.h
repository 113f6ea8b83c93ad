#pragma once
// The details-view list of the windows: columns in twips, rows with an icon from
// the list's own image list, optional check boxes, header-click sorting and a
// right-click signal.
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QTreeWidget>
#include <span>
#include <vector>

struct ListColumn {
    const char* text;
    int widthTwips;
    Qt::Alignment alignment;
};

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    ListView(QWidget* parent, const QString& name);

    // Replaces the columns; rows keep their texts.
    void setColumns(std::span<const ListColumn> columns);
    void setMultiSelect(bool multiple);
    void setCheckBoxes(bool on) { m_checkBoxes = on; }
    // Rows stay in ascending order of their text as they are added.
    void setKeptSorted(bool on) { m_keptSorted = on; }
    void setSortOnColumnClick(bool on) { m_sortOnClick = on; }

    // A new, empty image list.
    void newImageList() { m_icons.clear(); }
    void addImage(const QPixmap& image) { m_icons.emplace_back(image); }
    int imageCount() const { return static_cast<int>(m_icons.size()); }

    // Adds a row of the given texts (row text first) with the image list's icon.
    QTreeWidgetItem* addRow(const QStringList& texts, int icon);
    void setRowIcon(QTreeWidgetItem* row, int icon);
    // The image list index the row's icon was set from; -1 for none.
    static int rowIcon(const QTreeWidgetItem& row);
    void scrollDownPixels(int pixels);

    // Header click: the first click on a column sorts it ascending, each further
    // click on it reverses the order.
    void ColumnClick(int column);

signals:
    void contextMenuAt(const QPoint& globalPosition);

private:
    std::vector<Qt::Alignment> m_alignments;
    std::vector<QIcon> m_icons;
    bool m_checkBoxes = false;
    bool m_keptSorted = false;
    bool m_sortOnClick = true;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
