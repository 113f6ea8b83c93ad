// The style draws the button without its text; the caption is laid out here.
#include "platform/gui/CommandButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
}

// The style draws the bevel with an empty caption, and the caption is then drawn here with word
// wrap inside the style's contents rectangle.
void CommandButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // A pressed button moves its caption by the style's shift metrics, as the style's own label
    // would move.
    if (isDown())
        room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    // TextShowMnemonic shows an ampersand marker as an underlined letter instead of drawing it.
    painter.drawItemText(room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(), isEnabled(),
        caption, QPalette::ButtonText);
}
