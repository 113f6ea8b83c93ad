#pragma once
// What assistive technology sees of a Button: a push button, or a check box while the
// button is in check mode, named by its caption, with its pressed, checked and focus
// state and one action that presses it as a click does.
#include <QAccessibleWidget>

class Button;

class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(Button* button);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // Hands out this interface for every Button; installed once, by the first Button made.
    static void InstallFactory();

private:
    Button* button() const;
};
