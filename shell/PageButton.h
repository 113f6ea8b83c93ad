#pragma once
// The large page buttons along the main window's right edge.
#include <QAbstractButton>

class PageButton : public QAbstractButton {
    Q_OBJECT
public:
    PageButton(QWidget* parent, const QString& name, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hover = false;
};
