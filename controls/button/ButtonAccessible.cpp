// The accessible face of the button control.
#include "controls/button/ButtonAccessible.h"

#include "controls/button/Button.h"
#include "platform/gui/ControlSight.h"

#include <mutex>

namespace {

QAccessibleInterface* MakeButtonAccessible(const QString& className, QObject* object)
{
    // Returning null for any other class leaves the object to other factories or to Qt's own
    // interfaces.
    if (className == QLatin1String(Button::ClassName) && object != nullptr && object->isWidgetType())
        return new ButtonAccessible(static_cast<Button*>(object));
    return nullptr;
}

bool CheckMode(const Button& button) { return button.ButtonType() == EnumButtonType::CheckBox; }

} // namespace

ButtonAccessible::ButtonAccessible(Button* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

void ButtonAccessible::InstallFactory()
{
    static std::once_flag installed;
    // call_once installs the factory at most once, however many Buttons are constructed.
    std::call_once(installed, [] { QAccessible::installFactory(MakeButtonAccessible); });
}

Button* ButtonAccessible::button() const { return static_cast<Button*>(widget()); }

QAccessible::Role ButtonAccessible::role() const
{
    return CheckMode(*button()) ? QAccessible::CheckBox : QAccessible::Button;
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name) {
        // An accessible name set on the widget wins; the caption is used only when it is empty.
        const QString name = QAccessibleWidget::text(kind);
        return name.isEmpty() ? button()->Caption() : name;
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = platform::WithSight(QAccessibleWidget::state(), *button());
    // Check buttons report Value as checked; push buttons report the pressed state the painter
    // last drew.
    if (CheckMode(*button())) {
        state.checkable = true;
        state.checked = button()->Value();
    } else {
        state.pressed = button()->state().pressed;
    }
    return state;
}

QStringList ButtonAccessible::actionNames() const
{
    // A disabled button offers no action, so doAction and keyBindingsForAction then find none.
    if (!button()->isEnabled())
        return {};
    return { CheckMode(*button()) ? toggleAction() : pressAction() };
}

void ButtonAccessible::doAction(const QString& actionName)
{
    // press takes the click path, so for a check button it toggles Value.
    if (button()->isEnabled() && actionNames().contains(actionName))
        button()->press();
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionNames().contains(actionName))
        return { QStringLiteral("Space") };
    return {};
}
