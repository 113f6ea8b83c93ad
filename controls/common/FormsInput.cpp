// Qt's keys and buttons in the numbers the controls' events carry.
#include "controls/common/FormsInput.h"

#include <array>
#include <utility>

namespace FormsInput {

namespace {

    // Keys that need a table rather than a computed range: Tab and Backtab both give 9, Return and
    // Enter both give 13, and the array's size must equal the number of pairs listed.
    constexpr std::array<std::pair<int, std::int16_t>, 35> Keys = { {
        { Qt::Key_Backspace, 8 },
        { Qt::Key_Tab, 9 },
        { Qt::Key_Backtab, 9 },
        { Qt::Key_Return, KeyReturn },
        { Qt::Key_Enter, KeyReturn },
        { Qt::Key_Shift, 16 },
        { Qt::Key_Control, 17 },
        { Qt::Key_Alt, 18 },
        { Qt::Key_Pause, 19 },
        { Qt::Key_CapsLock, 20 },
        { Qt::Key_Escape, 27 },
        { Qt::Key_Space, KeySpace },
        { Qt::Key_PageUp, 33 },
        { Qt::Key_PageDown, 34 },
        { Qt::Key_End, 35 },
        { Qt::Key_Home, 36 },
        { Qt::Key_Left, 37 },
        { Qt::Key_Up, 38 },
        { Qt::Key_Right, 39 },
        { Qt::Key_Down, 40 },
        { Qt::Key_Print, 44 },
        { Qt::Key_Insert, 45 },
        { Qt::Key_Delete, 46 },
        { Qt::Key_Menu, 93 },
        { Qt::Key_NumLock, 144 },
        { Qt::Key_ScrollLock, 145 },
        { Qt::Key_Semicolon, 186 },
        { Qt::Key_Equal, 187 },
        { Qt::Key_Comma, 188 },
        { Qt::Key_Minus, 189 },
        { Qt::Key_Period, 190 },
        { Qt::Key_Slash, 191 },
        { Qt::Key_BracketLeft, 219 },
        { Qt::Key_Backslash, 220 },
        { Qt::Key_BracketRight, 221 },
    } };

} // namespace

std::int16_t KeyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // Qt's codes for the digits and letters equal their ASCII codes, which are also their
    // virtual-key numbers, so they pass through unchanged; a keypad digit moves to 96 plus the
    // digit, so keypad 5 gives 101.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::int16_t>(keypad ? 96 + (key - Qt::Key_0) : key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::int16_t>(key);
    // F1 gives 112, F12 gives 123 and F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    for (const auto& [qtKey, code] : Keys) {
        if (qtKey == key)
            return code;
    }
    // Any key outside the ranges and the table falls through to 0.
    return 0;
}

std::optional<std::int16_t> KeyAsciiOf(const QKeyEvent& event)
{
    const QString text = event.text();
    // Only text of exactly one UTF-16 unit no higher than 255 qualifies: "é" gives 233, while
    // empty text, "€" or a surrogate pair give nothing.
    if (text.size() != 1 || text.at(0).unicode() > 255)
        return std::nullopt;
    return static_cast<std::int16_t>(text.at(0).unicode());
}

std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers)
{
    // Shift with Ctrl gives 1 | 2 = 3.
    return static_cast<std::int16_t>((modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0)
        | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0));
}

std::int16_t ButtonsOf(Qt::MouseButtons buttons)
{
    // Left with middle held gives 1 | 4 = 5; buttons other than these three add nothing.
    return static_cast<std::int16_t>((buttons.testFlag(Qt::LeftButton) ? LeftButton : 0)
        | (buttons.testFlag(Qt::RightButton) ? 2 : 0) | (buttons.testFlag(Qt::MiddleButton) ? 4 : 0));
}

} // namespace FormsInput
