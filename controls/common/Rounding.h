#pragma once
// Floating-point values to whole numbers: nearest integer, halves to the even
// neighbour, as the controls' drawing arithmetic wants.
#include <cstdint>

namespace Rounding {

// Saturates at the ends of the 32-bit range; NaN gives 0. The painters never fail on
// a coordinate, however large the numbers they are given.
std::int32_t RoundHalfEven(double value);

} // namespace Rounding
