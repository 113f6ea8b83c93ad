// One filter on the application sees every key before the focused button does, and
// takes the Enter it presses a button with, so that nothing else answers it as well.
#include "platform/gui/ButtonKeys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QRadioButton>

namespace platform {

namespace {

    bool isEnter(const QKeyEvent& key)
    {
        return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !key.isAutoRepeat()
            && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

    // Push buttons, tool buttons and the programs' own buttons press; a check box or an
    // option button is ticked or chosen, which Enter never does.
    QAbstractButton* pressable(QObject* object)
    {
        auto* button = qobject_cast<QAbstractButton*>(object);
        if (button == nullptr || qobject_cast<QCheckBox*>(button) != nullptr
            || qobject_cast<QRadioButton*>(button) != nullptr)
            return nullptr;
        return button;
    }

    class EnterPressesButtons final : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress)
                return false;
            QAbstractButton* button = pressable(watched);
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
