// The tone file: RIFF header, format chunk, then the samples.
#include "tests/tools/safe-desktop/ToneWave.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace ovtest {

namespace {

    constexpr int SampleRate = 8000;

    // Appends the low `bytes` bytes of value, least significant first, as the wave format
    // requires. With value 16 and 2 bytes it appends 0x10 then 0x00.
    void PutLe(std::string& out, std::uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }

} // namespace

std::string ToneWave()
{
    // With 8000 samples a second and 1500 ms, this gives 12000 samples of 2 bytes each.
    const std::uint32_t samples = SampleRate * ToneLengthMs / 1000;
    std::string wave = "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 36 bytes of header plus 24000 of
    // samples, so 24036.
    PutLe(wave, 36 + samples * 2, 4);
    wave += "WAVEfmt ";
    PutLe(wave, 16, 4);
    PutLe(wave, 1, 2);
    PutLe(wave, 1, 2);
    PutLe(wave, SampleRate, 4);
    PutLe(wave, SampleRate * 2, 4);
    PutLe(wave, 2, 2);
    PutLe(wave, 16, 2);
    wave += "data";
    PutLe(wave, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double level = 8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / SampleRate);
        // The level goes through int16 first, so a negative level keeps its two's-complement low
        // bytes when PutLe writes two of them.
        PutLe(wave, static_cast<std::uint32_t>(static_cast<std::int16_t>(level)), 2);
    }
    return wave;
}

} // namespace ovtest
