#pragma once
// Random parts of quarantine file names, drawn from one generator that is seeded once:
// seeding again for every draw gives the same draws within one tick of the clock.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace basRandomNum {

using Generator = std::mt19937;

Generator SeededGenerator();

// About n upper-case letters and digits: n, or n - 1 when the last alphabet position was drawn.
std::string RandomString(Generator& generator, std::int32_t n);
// count distinct values from lowest to highest in draw order; empty when count exceeds
// highest - lowest + 1 or is not positive.
std::vector<std::int16_t> RandomPicks(
    Generator& generator, std::int16_t highest, std::int16_t lowest, std::int16_t count);
// The whole part of (upper - lower + 1) * r + lower, r uniform in [0, 1).
std::int32_t RandomBetween(Generator& generator, std::int16_t upper, std::int16_t lower);

} // namespace basRandomNum
