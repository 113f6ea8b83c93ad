// Page buttons: a painted face with the caption centred and, while the button has the
// keyboard focus, a dotted frame.
#include "shell/PageButton.h"

#include "platform/gui/ClassicFonts.h"
#include "shell/Artwork.h"
#include "shell/PlacedControlAccessible.h"

#include <QPainter>

PageButton::PageButton(QWidget* parent, const QString& name, const QString& caption)
    : QAbstractButton(parent)
{
    PlacedControlAccessible::InstallFactory();
    setObjectName(name);
    setText(caption);
    setFont(platform::ClassicFont(platform::Face::LucidaConsole, 12));
    setCursor(Qt::PointingHandCursor);
}

void PageButton::paintEvent(QPaintEvent*)
{
    const auto state = isDown() ? Artwork::ButtonState::Pressed
        : m_hover               ? Artwork::ButtonState::Hover
                                : Artwork::ButtonState::Normal;
    QPainter painter(this);
    painter.drawImage(0, 0, Artwork::pageButtonFace(size(), state));
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0), Qt::AlignCenter, text());
    if (hasFocus()) {
        // The keyboard's place: a dotted frame inside the face's edge.
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(6.5, 6.5, -6.5, -6.5), 6, 6);
    }
}

void PageButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PageButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
