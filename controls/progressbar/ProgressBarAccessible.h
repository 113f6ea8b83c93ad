#pragma once
// What assistive technology sees of a ProgressBar: a progress bar named by the label the
// container gives it (else "Progress"), with its value between Min and Max and the text
// the bar shows, not showing while nobody sees it.
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class ProgressBar;

class ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressBarAccessible(ProgressBar* bar);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    // The bar follows the program's work; nobody sets it from outside.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // Hands out this interface for every ProgressBar; installed once, by the first bar made.
    static void InstallFactory();

private:
    ProgressBar* bar() const;
};
