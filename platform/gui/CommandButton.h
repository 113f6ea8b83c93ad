#pragma once
// The forms runtime's command button: a push button whose caption wraps onto as many
// lines as its height holds, centred, as the classic command button's does.
#include <QPushButton>

class CommandButton : public QPushButton {
    Q_OBJECT
    // Read by layout checks: the caption wraps at word boundaries.
    Q_PROPERTY(bool wordWrap READ wordWrap CONSTANT)
public:
    CommandButton(const QString& caption, QWidget* parent);

    bool wordWrap() const { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
