#pragma once
// The captions of a window's controls that do not fit: a button's, check box's or
// label's text, as the control names itself to assistive technology, wider in its font
// than the room the control gives it; a caption that wraps (a "wordWrap" property) must
// also fit in height. Controls that do not lie wholly inside their parent (placed outside
// the window, or cut off by a frame on purpose) and hidden ones are passed over.
#include <QAccessible>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QWidget>
#include <string>
#include <vector>

namespace ovtest {

inline std::vector<std::string> ClippedCaptions(QWidget& window)
{
    std::vector<std::string> clipped;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isHidden() || control->parentWidget() == nullptr
            || !control->parentWidget()->rect().contains(control->geometry()))
            continue;
        const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        if (face == nullptr)
            continue;
        int room = control->width();
        switch (face->role()) {
        case QAccessible::Button:
            room -= 4; // the frame on either side
            break;
        case QAccessible::CheckBox:
            room -= qobject_cast<QCheckBox*>(control) == nullptr
                ? 4
                : control->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control)
                    + control->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
            break;
        case QAccessible::StaticText:
            if (qobject_cast<QLabel*>(control) == nullptr)
                continue;
            break;
        default:
            continue;
        }
        QString text = face->text(QAccessible::Name);
        text.remove(QLatin1Char('&'));
        if (text.isEmpty())
            continue;
        const QFontMetrics metrics(control->font());
        // A wrapping caption must fit in height as well; a single line only in width.
        const bool wraps = control->property("wordWrap").toBool();
        const QSize needed = wraps
            ? metrics.boundingRect(QRect(0, 0, room, 10000), Qt::AlignCenter | Qt::TextWordWrap, text).size()
            : QSize(metrics.horizontalAdvance(text), 0);
        if (needed.width() > room || needed.height() > control->height() - 4)
            clipped.push_back(control->objectName().toStdString() + " \"" + text.toStdString() + "\" "
                + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) + " in "
                + std::to_string(room) + "x" + std::to_string(control->height() - 4));
    }
    return clipped;
}

} // namespace ovtest
