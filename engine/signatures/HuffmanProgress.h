#pragma once
// Progress of one coding call: rounded percentages, raised only when they change.
#include "engine/signatures/HuffmanCodec.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace HuffmanCodec {

// Unpacking raises its progress every this many input bytes and output bytes.
constexpr std::size_t UnpackProgressEvery = 10000;

class ProgressReporter {
public:
    explicit ProgressReporter(const ProgressSink& sink)
        : m_sink(sink)
    {
    }

    bool active() const { return static_cast<bool>(m_sink); }

    void report(double value)
    {
        if (!m_sink)
            return;
        // The default rounding mode sends halves to the even neighbour.
        const auto percent = static_cast<std::int16_t>(std::nearbyint(value));
        if (percent == m_last)
            return;
        m_last = percent;
        m_sink(percent);
    }

private:
    const ProgressSink& m_sink;
    std::int16_t m_last = 0;
};

} // namespace HuffmanCodec
