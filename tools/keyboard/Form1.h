#pragma once
// The on-screen keyboard's window: 43 keys that type into the window holding the
// keyboard focus. It stays on top and never takes the focus itself, so a click on a
// key leaves the focus where it was.
#include "controls/common/OleColor.h"
#include "platform/input/Keystrokes.h"

#include <QTimer>
#include <QWidget>
#include <array>

class QLabel;

class Form1 : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Caption = "On-Screen KeyBoard";
    static constexpr OvColor RestColour = OleColor::SystemColor(0x13);
    static constexpr OvColor HoverColour = 65280;
    static constexpr OvColor PressedColour = 0xFF0000;
    static constexpr OvColor KeyTextColour = OleColor::SystemColor(0x02);
    // A character lent a key code keeps it this long, for the receiver to read the map.
    static constexpr int KeymapRestoreDelayMs = 250;

    explicit Form1(platform::Keystrokes& keystrokes, QWidget* parent = nullptr);

    QLabel* key(std::size_t index) const { return m_keys.at(index); }

    // Whether a point of the screen lies on the keyboard: inside the window's frame but
    // below its title bar, so the title bar still drags the window. Edges belong outside.
    bool IsPointOnKeyboard(QPoint screenPoint) const;

    // Points are in the client area's pixels.
    void ResetKeyColors();
    void HighlightKeyAt(QPoint point, OvColor colour);
    void PressKeyAt(QPoint point, OvColor colour);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Paint(QLabel& key, OvColor colour);
    // Every mouse event leaves the key under the pointer green and the others at rest.
    void Hover(QPoint point);

    platform::Keystrokes& m_keystrokes;
    std::array<QLabel*, 43> m_keys {};
    QTimer m_restoreKeymap;
};
