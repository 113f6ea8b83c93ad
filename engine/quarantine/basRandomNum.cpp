// Random picks and texts for quarantine file names.
#include "engine/quarantine/basRandomNum.h"

#include "platform/bytes/AsciiCase.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace basRandomNum {

namespace {

    // 62 characters; the capitals run "ADCD" and have no B.
    constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyzADCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

} // namespace

Generator SeededGenerator()
{
    std::random_device entropy;
    std::seed_seq seed { entropy(), entropy(), entropy(), entropy() };
    return Generator(seed);
}

std::string RandomString(Generator& generator, std::int32_t n)
{
    const auto count = static_cast<std::int16_t>(std::clamp<std::int32_t>(n, 0, INT16_MAX));
    std::string pairs;
    for (const std::int16_t position : RandomPicks(generator, static_cast<std::int16_t>(Alphabet.size()), 1, count))
        pairs += Alphabet.substr(static_cast<std::size_t>(position - 1), 2);
    // The pairs of the first draws only; a draw of the last position gave one character.
    pairs.resize(pairs.size() - std::min<std::size_t>(pairs.size(), static_cast<std::size_t>(count)));
    return AsciiCase::Upper(std::move(pairs));
}

std::vector<std::int16_t> RandomPicks(
    Generator& generator, std::int16_t highest, std::int16_t lowest, std::int16_t count)
{
    const std::int32_t size = std::int32_t(highest) - lowest + 1;
    if (count <= 0 || count > size)
        return {};
    std::vector<std::int16_t> left;
    for (std::int32_t value = lowest; value <= highest; ++value)
        left.push_back(static_cast<std::int16_t>(value));
    std::vector<std::int16_t> picks;
    while (static_cast<std::int16_t>(picks.size()) < count) {
        const auto listSize = static_cast<std::int16_t>(left.size());
        // Gives 1 to the list size, except list size + 1 for r = 0 exactly.
        const auto position
            = std::min<std::int32_t>(RandomBetween(generator, 0, static_cast<std::int16_t>(listSize + 1)), listSize);
        picks.push_back(left[static_cast<std::size_t>(position - 1)]);
        left.erase(left.begin() + (position - 1));
    }
    return picks;
}

std::int32_t RandomBetween(Generator& generator, std::int16_t upper, std::int16_t lower)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    return static_cast<std::int32_t>(std::floor((std::int32_t(upper) - lower + 1) * unit(generator) + lower));
}

} // namespace basRandomNum
