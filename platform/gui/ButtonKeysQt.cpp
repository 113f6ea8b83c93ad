// One filter on the application sees every key before the focused button does, and
// takes the Enter it presses a button with, so that nothing else answers it as well.
#include "platform/gui/ButtonKeys.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace platform {

namespace {

    bool isEnter(const QKeyEvent& key)
    {
        return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !key.isAutoRepeat()
            && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

    class EnterPressesButtons final : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress)
                return false;
            auto* button = qobject_cast<QPushButton*>(watched);
            if (!button || qobject_cast<QDialog*>(button->window()) || !isEnter(*static_cast<QKeyEvent*>(event)))
                return false;
            button->click();
            return true;
        }
    };

} // namespace

void PressFocusedButtonsWithEnter()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new EnterPressesButtons(application));
}

} // namespace platform
