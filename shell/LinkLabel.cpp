// Link labels. The colour stays red once the mouse has passed over the label.
#include "shell/LinkLabel.h"

#include "shell/PlacedControlAccessible.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent, const QString& name, const QString& text)
    : QLabel(text, parent)
{
    PlacedControlAccessible::InstallFactory();
    setObjectName(name);
    // With mouse tracking, move events arrive even when no button is held. Just passing over the
    // label turns it red, and only setBlue turns it back.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setBlue();
}

void LinkLabel::setBlue() { setStyleSheet(QStringLiteral("color: #0000ff;")); }

void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    setStyleSheet(QStringLiteral("color: #ff0000;"));
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only when the left button is released inside the label, so pressing and then
    // dragging off the label cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
