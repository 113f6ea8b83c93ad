#pragma once
// Placing the ordinary controls of the windows: named, parented and placed in one call.
#include <QString>

class QLabel;
class QPushButton;
class QRect;
class QWidget;

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place);
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place);
QWidget* addPanel(QWidget* parent, const QString& name, const QRect& place);
// Text colour as the classic 0x00BBGGRR value.
void setTextColour(QWidget* control, unsigned int bgr);
