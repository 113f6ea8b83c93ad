// The accessible face of the progress bar control.
#include "controls/progressbar/ProgressBarAccessible.h"

#include "controls/progressbar/ProgressBar.h"
#include "platform/gui/ControlSight.h"

#include <mutex>

namespace {

QAccessibleInterface* MakeProgressBarAccessible(const QString& className, QObject* object)
{
    // Matches only the exact ProgressBar class name on a widget object, so the static_cast below
    // is to a ProgressBar; anything else gets null so other factories can answer.
    if (className == QLatin1String(ProgressBar::staticMetaObject.className()) && object != nullptr
        && object->isWidgetType())
        return new ProgressBarAccessible(static_cast<ProgressBar*>(object));
    return nullptr;
}

} // namespace

ProgressBarAccessible::ProgressBarAccessible(ProgressBar* bar)
    : QAccessibleWidget(bar, QAccessible::ProgressBar)
{
}

void ProgressBarAccessible::InstallFactory()
{
    static std::once_flag installed;
    // call_once keeps a single installation however many bars are constructed, even from several
    // threads.
    std::call_once(installed, [] { QAccessible::installFactory(MakeProgressBarAccessible); });
}

ProgressBar* ProgressBarAccessible::bar() const { return static_cast<ProgressBar*>(widget()); }

QString ProgressBarAccessible::text(QAccessible::Text kind) const
{
    // The accessible name or description the container set, or the label it made the bar's buddy.
    const QString given = QAccessibleWidget::text(kind);
    switch (kind) {
    case QAccessible::Name:
        // An empty name or description from the base class falls back to a fixed name or to the
        // shown text; Value is always the shown text, which is empty when the style shows none.
        return given.isEmpty() ? QStringLiteral("Progress") : given;
    case QAccessible::Description:
        return given.isEmpty() ? bar()->shownText() : given;
    case QAccessible::Value:
        return bar()->shownText();
    default:
        return given;
    }
}

QAccessible::State ProgressBarAccessible::state() const
{
    QAccessible::State state = platform::WithSight(QAccessibleWidget::state(), *bar());
    // Read-only because setCurrentValue ignores its argument.
    state.readOnly = true;
    return state;
}

void* ProgressBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Exposes the value interface so assistive technology reads Value, Min and Max directly from
    // the bar.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant ProgressBarAccessible::currentValue() const { return bar()->Value(); }
void ProgressBarAccessible::setCurrentValue(const QVariant&) { }
QVariant ProgressBarAccessible::maximumValue() const { return bar()->Max(); }
QVariant ProgressBarAccessible::minimumValue() const { return bar()->Min(); }
QVariant ProgressBarAccessible::minimumStepSize() const { return 0; }
