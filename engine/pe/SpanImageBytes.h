#pragma once
// Image bytes held in memory: the checks run over them in tests and under the fuzzer.
#include "engine/pe/ImageBytes.h"

#include <span>

// The bytes of a file already in memory.
class SpanImageBytes final : public ImageBytes {
public:
    explicit SpanImageBytes(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }
    std::int32_t Size() const override;
    // Never fails: memory holds every byte it has.
    ImageRead ReadRange(std::int32_t start, std::int32_t length) const override;

private:
    std::span<const std::uint8_t> m_bytes;
};
