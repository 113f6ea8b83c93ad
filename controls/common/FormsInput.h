#pragma once
// Key, mouse-button and shift codes as the controls pass them with their events: the
// desktop's virtual-key numbers, 1/2/4 for the left, right and middle button, and
// 1/2/4 for Shift, Ctrl and Alt.
#include <QKeyEvent>
#include <cstdint>
#include <optional>

namespace FormsInput {

inline constexpr std::int16_t KeyReturn = 13;
inline constexpr std::int16_t KeySpace = 32;
inline constexpr std::int16_t LeftButton = 1;

// 0 for a key without a virtual-key number.
std::int16_t KeyCodeOf(const QKeyEvent& event);
// The character a key press types, in one byte; nothing when it types none that fits.
std::optional<std::int16_t> KeyAsciiOf(const QKeyEvent& event);
std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers);
// The buttons of an event: the one pressed or released, or those held during a move.
std::int16_t ButtonsOf(Qt::MouseButtons buttons);

} // namespace FormsInput
