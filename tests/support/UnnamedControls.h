#pragma once
// The controls a screen reader announces with no name: in a window's accessibility
// tree, every widget the user works (a button, a box, a slider and the like) or that
// takes the focus, whose name is empty. What a widget shows inside itself (a web page,
// a list's cells) is its content, not a control of the window.
#include <QAccessible>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace ovtest {

inline bool IsControl(QAccessibleInterface& face)
{
    switch (face.role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::ScrollBar:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
        return true;
    default:
        return face.state().focusable;
    }
}

// Each unnamed control by its object name and role.
inline std::vector<std::string> UnnamedControls(QWidget& window)
{
    std::vector<std::string> found;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* face, int depth) {
        if (face == nullptr || depth > 16 || face->object() == nullptr || !face->object()->isWidgetType())
            return;
        const auto* widget = static_cast<QWidget*>(face->object());
        if (widget != &window && IsControl(*face) && face->text(QAccessible::Name).trimmed().isEmpty())
            found.push_back(widget->objectName().toStdString() + " (role " + std::to_string(face->role()) + ")");
        // A web page's tree is the browser engine's, made of its own objects: content too.
        if (face->tableInterface() != nullptr || widget->inherits("QWebEngineView"))
            return;
        for (int i = 0; i < face->childCount(); ++i)
            walk(face->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(&window), 0);
    return found;
}

} // namespace ovtest
