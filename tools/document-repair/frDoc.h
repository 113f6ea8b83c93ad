/*
 * Declares the repair window, whose path box and Browse and Fix buttons are reachable through
 * accessors while the click handlers stay private. It reports through the injected message boxes
 * and file chooser, which it holds by reference.
 */
#pragma once
// The repair tool's window: a path typed or browsed for, and the Fix button.
#include "platform/gui/FileChooser.h"
#include "platform/gui/MessageBoxes.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class frDoc : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Title = "Mendrix";

    frDoc(platform::MessageBoxes& boxes, platform::FileChooser& chooser, QWidget* parent = nullptr);

    QLineEdit* Text1() const { return m_text1; }
    QPushButton* Command1() const { return m_command1; }
    QPushButton* Command2() const { return m_command2; }

private:
    void Command1_Click();
    void Command2_Click();

    platform::MessageBoxes& m_boxes;
    platform::FileChooser& m_chooser;
    QLabel* m_label1;
    QLineEdit* m_text1;
    QPushButton* m_command1;
    QPushButton* m_command2;
};
