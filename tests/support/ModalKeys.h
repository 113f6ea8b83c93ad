#pragma once
// Answers the modal boxes the code under test opens with a key, as a user would: the
// key goes to whatever has the focus in the box, so a box that puts its focus on the
// wrong button gives the wrong answer.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace ovtest {

class ModalKeys {
public:
    // look sees each box before the key is pressed in it.
    explicit ModalKeys(Qt::Key key, std::function<void(QWidget&)> look = {})
        : m_look(std::move(look))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, key] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr || !box->isVisible())
                return;
            if (m_look)
                m_look(*box);
            ++m_pressed;
            QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, key);
        });
        m_timer.start();
    }

    int pressed() const { return m_pressed; }

private:
    QTimer m_timer;
    std::function<void(QWidget&)> m_look;
    int m_pressed = 0;
};

} // namespace ovtest
