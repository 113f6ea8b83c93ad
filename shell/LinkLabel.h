#pragma once
// A label that acts as a web link: it turns red under the mouse and reports clicks.
#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(QWidget* parent, const QString& name, const QString& text);
    // Back to the colour a link has before the mouse passes over it.
    void setBlue();

signals:
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
