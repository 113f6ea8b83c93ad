#pragma once
// Truth values of the shared 16-bit flags and yes/no answers, as the window code, the
// walks and the detectors exchange them: -1 for yes, 0 for no.
#include <cstdint>

constexpr std::int16_t OvTrue = -1;
constexpr std::int16_t OvFalse = 0;
