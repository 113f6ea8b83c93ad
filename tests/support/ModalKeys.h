#pragma once
// Answers the modal boxes the code under test opens, as a user would: ModalKeys with a
// key, which goes to whatever has the focus in the box, so a box that puts its focus on
// the wrong button gives the wrong answer; ModalUser with any act, such as a click of
// the mouse on one of the box's buttons.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace ovtest {

class ModalUser {
public:
    // answer acts on each box once it is shown.
    explicit ModalUser(std::function<void(QWidget&)> answer)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer = std::move(answer)] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr || !box->isVisible())
                return;
            ++m_answered;
            answer(*box);
        });
        m_timer.start();
    }

    int answered() const { return m_answered; }

private:
    QTimer m_timer;
    int m_answered = 0;
};

// Presses a key in a box: it goes to whatever has the focus there.
inline void PressKey(QWidget& box, Qt::Key key)
{
    QTest::keyClick(box.focusWidget() != nullptr ? box.focusWidget() : &box, key);
}

class ModalKeys {
public:
    // look sees each box before the key is pressed in it.
    explicit ModalKeys(Qt::Key key, std::function<void(QWidget&)> look = {})
        : m_user([key, look = std::move(look)](QWidget& box) {
            if (look)
                look(box);
            PressKey(box, key);
        })
    {
    }

    int pressed() const { return m_user.answered(); }

private:
    ModalUser m_user;
};

// Clicks the mouse on a box's button: the one given, else the box's default button.
inline void ClickButton(QWidget& box, QMessageBox::StandardButton which = QMessageBox::NoButton)
{
    QAbstractButton* button = nullptr;
    if (auto* messageBox = qobject_cast<QMessageBox*>(&box))
        button = which != QMessageBox::NoButton ? messageBox->button(which) : messageBox->defaultButton();
    if (button == nullptr) {
        for (QPushButton* each : box.findChildren<QPushButton*>()) {
            if (each->isDefault())
                button = each;
        }
    }
    if (button != nullptr)
        QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace ovtest
