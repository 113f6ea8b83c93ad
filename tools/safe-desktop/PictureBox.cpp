// Picture box clicks: a press and a release of the left button, both over the box.
#include "tools/safe-desktop/PictureBox.h"

#include <QMouseEvent>

PictureBox::PictureBox(const QString& name, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(name);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit Click();
}
