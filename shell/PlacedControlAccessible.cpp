// Page buttons are buttons and link labels are texts to assistive technology, as the
// desktop's own buttons and labels are; only their state differs.
#include "shell/PlacedControlAccessible.h"

#include "platform/gui/ControlSight.h"
#include "shell/LinkLabel.h"
#include "shell/PageButton.h"

#include <mutex>

namespace {

// Qt's accessibility asks this factory about each object. It answers only for widgets whose class
// name is exactly PageButton or LinkLabel. A subclass reports its own class name and gets nullptr
// here, as every other object does.
QAccessibleInterface* MakePlacedControlAccessible(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(PageButton::staticMetaObject.className()))
        return new PlacedControlAccessible(static_cast<QWidget*>(object), QAccessible::Button);
    if (className == QLatin1String(LinkLabel::staticMetaObject.className()))
        return new PlacedControlAccessible(static_cast<QWidget*>(object), QAccessible::StaticText);
    return nullptr;
}

// Gives the caption a user sees, which serves as the accessible name when none was set. Any widget
// that is neither a button nor a label gives an empty string.
QString captionOf(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    return {};
}

} // namespace

PlacedControlAccessible::PlacedControlAccessible(QWidget* control, QAccessible::Role role)
    : QAccessibleWidget(control, role)
{
}

void PlacedControlAccessible::InstallFactory()
{
    static std::once_flag installed;
    // call_once lets each PageButton or LinkLabel constructor call this freely while the factory
    // is added only the first time.
    std::call_once(installed, [] { QAccessible::installFactory(MakePlacedControlAccessible); });
}

QString PlacedControlAccessible::text(QAccessible::Text kind) const
{
    const QString text = QAccessibleWidget::text(kind);
    // Only the Name falls back to the caption, and only when the base gives it empty.
    // Descriptions, help and the other kinds pass through unchanged.
    return kind == QAccessible::Name && text.isEmpty() ? captionOf(*widget()) : text;
}

QAccessible::State PlacedControlAccessible::state() const
{
    return platform::WithSight(QAccessibleWidget::state(), *widget());
}

QStringList PlacedControlAccessible::actionNames() const
{
    // A static text, or a disabled button, offers only what the base class offers.
    if (role() == QAccessible::Button && widget()->isEnabled())
        return { pressAction() };
    return QAccessibleWidget::actionNames();
}

void PlacedControlAccessible::doAction(const QString& actionName)
{
    // These tests repeat those of actionNames, so a press asked of a text or a disabled button
    // goes to the base class. The cast below holds because here only PageButton, a
    // QAbstractButton, is given the Button role.
    if (actionName == pressAction() && role() == QAccessible::Button && widget()->isEnabled()) {
        // click() runs the whole press, release and clicked sequence, as a mouse click on the
        // button would.
        static_cast<QAbstractButton*>(widget())->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
