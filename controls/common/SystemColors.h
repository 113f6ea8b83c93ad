#pragma once
// The system colours a control property may name (high bit set, index in the low
// byte), in the classic desktop scheme, so that a control looks the same on every desktop.
#include "controls/common/OleColor.h"

#include <optional>

namespace SystemColors {

inline constexpr std::uint8_t Background = 1;
inline constexpr std::uint8_t ButtonFace = 15;
inline constexpr std::uint8_t ButtonShadow = 16;
inline constexpr std::uint8_t ButtonHighlight = 20;
inline constexpr std::uint8_t DarkShadow3D = 21;

// The classic button face as RGB.
inline constexpr OvColor ClassicButtonFace = 0xC8D0D4;

// The RGB value of a colour property: a plain RGB value as it is, a system colour
// from the table. Nothing for a system colour index the table does not have, or for
// a value whose bits 24 to 30 are set (neither form).
std::optional<OvColor> Translate(OvColor colour);

} // namespace SystemColors
