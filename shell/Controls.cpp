// Control placement helpers.
#include "shell/Controls.h"

#include "platform/gui/CommandButton.h"

#include <QLabel>
#include <QPushButton>

// Each helper parents the new control to parent, so Qt deletes it with the parent. It is placed at
// a fixed rectangle in the parent's coordinates, with no layout.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    // Returning a CommandButton as QPushButton* compiles only because it derives from QPushButton.
    auto* button = new CommandButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QWidget* addPanel(QWidget* parent, const QString& name, const QRect& place)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(place);
    return panel;
}

void setTextColour(QWidget* control, unsigned int bgr)
{
    QPalette palette = control->palette();
    // The low byte is red, the next is green and the third is blue; the top byte is ignored. For
    // example, 0x0000FF gives pure red and 0xFF0000 gives pure blue.
    palette.setColor(QPalette::WindowText, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    control->setPalette(palette);
}
