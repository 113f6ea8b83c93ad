#pragma once
// What assistive technology sees of the main window's page buttons and link labels: a
// push button that presses as a click does, or a static text, named by its caption, and
// not showing while it is hidden or placed outside the window where nobody sees it.
#include <QAccessibleWidget>

class PlacedControlAccessible : public QAccessibleWidget {
public:
    PlacedControlAccessible(QWidget* control, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Installed once, by the first page button or link label made.
    static void InstallFactory();
};
