#pragma once
// What a screen reader and a keyboard user meet in a window, judged by what lies on the
// screen: every object the window's accessibility tree reaches, table cells included, and
// the controls Tab visits.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>

namespace ovtest {

inline QString AccessibleName(QAccessibleInterface& face)
{
    if (face.object() != nullptr)
        return face.object()->objectName();
    QAccessibleInterface* parent = face.parent();
    return (parent != nullptr && parent->object() != nullptr ? parent->object()->objectName() : QString())
        + QStringLiteral(" cell \"") + face.text(QAccessible::Name) + QLatin1Char('"');
}

// Every object that says it shows though nobody sees it: lying outside the part of the
// screen its window and its showing ancestors leave it, or inside an ancestor that does
// not show; and every focused object that does not show. An object named in frameless is
// held only to its window, not to the frames around it.
inline QStringList ShowingUnseen(QWidget& window, const QStringList& frameless = {})
{
    QStringList found;
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
    const QRect screen = top->rect();
    std::function<void(QAccessibleInterface*, QRect, bool, int)> walk
        = [&](QAccessibleInterface* face, QRect room, bool amongShowing, int depth) {
              if (face == nullptr || depth > 16)
                  return;
              const QAccessible::State state = face->state();
              const bool showing = !state.invisible && !state.offscreen;
              const QRect rect = face->rect();
              const QRect allowed = frameless.contains(AccessibleName(*face)) ? screen : room;
              if ((showing && (!amongShowing || !allowed.intersects(rect))) || (state.focused && !showing))
                  found.push_back(AccessibleName(*face));
              for (int i = 0; i < face->childCount(); ++i)
                  walk(face->child(i), room & rect, amongShowing && showing, depth + 1);
          };
    for (int i = 0; i < top->childCount(); ++i)
        walk(top->child(i), screen, true, 1);
    return found;
}

// Every object of the window's accessibility tree, table cells included, that says it has
// the focus: the one control that has it, and nothing else.
inline QStringList FocusedObjects(QWidget& window)
{
    QStringList focused;
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* face, int depth) {
        if (face == nullptr || depth > 16)
            return;
        if (face->state().focused)
            focused.push_back(AccessibleName(*face));
        for (int i = 0; i < face->childCount(); ++i)
            walk(face->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(&window), 0);
    return focused;
}

// The controls that hold the focus, by name, after each of presses Tab keys from first.
inline QStringList TabStops(QWidget& first, int presses)
{
    first.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList stops { QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString() };
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &first, Qt::Key_Tab);
        stops.push_back(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString());
    }
    return stops;
}

} // namespace ovtest
