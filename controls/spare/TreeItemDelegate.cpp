// Tree view node painting.
#include "controls/spare/TreeItemDelegate.h"

#include "controls/spare/TreeImageList.h"
#include "controls/spare/TreeItemRoles.h"

#include <QLineEdit>
#include <QPainter>
#include <limits>

TreeItemDelegate::TreeItemDelegate(const TreePaintContext& context, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_context(context)
{
}

// The picture is chosen from the selection state before Hilited is applied, so a hilited but
// unselected node keeps its normal picture.
void TreeItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const TreeImageList* images = m_context.images;
    if (images) {
        const bool selected = option->state.testFlag(QStyle::State_Selected);
        const int picture = index.data(selected ? TreeItemRole::SelectedImage : TreeItemRole::Image).toInt();
        // An index outside the list gives a null pixmap, so no icon is set, but decorationSize is
        // still set to the list's size.
        const QPixmap image = images->image(picture);
        option->decorationSize = QSize(images->width(), images->height());
        if (!image.isNull()) {
            // The picture as it is in both modes; the style would tint a selected one.
            QIcon icon;
            icon.addPixmap(image, QIcon::Normal);
            icon.addPixmap(image, QIcon::Selected);
            option->icon = icon;
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }
    // Hilited draws a node as selected without selecting it.
    if (index.data(TreeItemRole::Hilited).toBool())
        option->state |= QStyle::State_Selected;
    // With trackSelect on, the node under the mouse shows as underlined blue text.
    if (m_context.trackSelect && option->state.testFlag(QStyle::State_MouseOver)) {
        option->font.setUnderline(true);
        option->palette.setColor(QPalette::Text, QColor(0, 0, 255));
    }
}

void TreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Works on a copy, so the caller's option stays unchanged.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // No focus frame; the selection shows the current node.
    opt.state &= ~QStyle::State_HasFocus;
    if (index.data(TreeItemRole::Ghosted).toBool()) {
        // save and restore keep the 0.45 opacity from reaching the drop mark and the rows painted
        // later.
        painter->save();
        painter->setOpacity(0.45);
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        painter->restore();
    } else {
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }
    // A markNode of 0 means no mark. Otherwise the node whose Handle equals markNode gets a
    // 2-pixel line across its bottom or top edge, drawn over the item.
    if (m_context.markNode != 0 && index.data(TreeItemRole::Handle).toUInt() == m_context.markNode) {
        painter->save();
        painter->setPen(QPen(m_context.markColour, 2));
        const int y = m_context.markAfter ? opt.rect.bottom() : opt.rect.top() + 1;
        painter->drawLine(opt.rect.left(), y, opt.rect.right(), y);
        // Short vertical ticks reach 3 pixels above and below the line at both ends.
        painter->drawLine(opt.rect.left(), y - 3, opt.rect.left(), y + 3);
        painter->drawLine(opt.rect.right(), y - 3, opt.rect.right(), y + 3);
        painter->restore();
    }
}

// option is taken by value, so initStyleOption fills a local copy.
QRect TreeItemDelegate::partRect(QStyle::SubElement part, QStyleOptionViewItem option, const QModelIndex& index) const
{
    initStyleOption(&option, index);
    const QWidget* widget = option.widget;
    QRect area = widget->style()->subElementRect(part, &option, widget);
    if (part == QStyle::SE_ItemViewItemText) {
        // The text's own width, not the rest of the row.
        const int margin = widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // For example, a text advance of 50 and a margin of 3 give a width of 56, unless the
        // style's rectangle is narrower.
        area.setWidth(qMin(area.width(), QFontMetrics(option.font).horizontalAdvance(option.text) + 2 * margin));
    }
    return area;
}

QSize TreeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every row gets the context's row height, whatever its font or picture.
    size.setHeight(m_context.rowHeight);
    return size;
}

// Only a QLineEdit editor is filled; any other editor is left as it is.
void TreeItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // No length limit: a node's text is kept whole.
        line->setMaxLength(std::numeric_limits<int>::max());
        line->setText(index.data(Qt::DisplayRole).toString());
    }
}

// The control writes an accepted text itself.
void TreeItemDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const { }
