#pragma once
// A sound file the player tests write: a mono 16-bit PCM wave of a 440 Hz tone.
#include <string>

namespace ovtest {

inline constexpr int ToneLengthMs = 1500;

std::string ToneWave();

} // namespace ovtest
