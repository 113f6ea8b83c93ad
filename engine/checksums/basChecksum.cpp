// File checksums: the sampled checksum and the power checksum by which the signature
// list names files.
#include "engine/checksums/basChecksum.h"

#include "engine/files/HexText.h"

#include "engine/files/basFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace basChecksum {

namespace {

    constexpr std::int32_t SampleWindowLength = 300;
    // Files of this size or more are sampled further in, past headers that many files share.
    constexpr std::int32_t DeepSampleFrom = 4301;
    constexpr std::int32_t DeepSampleStart = 4000;
    constexpr std::size_t SampleStep = 10;

    constexpr std::int32_t PowerWindowLength = 400;
    constexpr std::size_t PowerHalf = 200;
    constexpr double PowerExponent = 2.2;

    struct Window {
        std::int32_t start; // 1-based
        std::int32_t length;
    };

    Window sampleWindow(std::int32_t size)
    {
        if (size < DeepSampleFrom)
            return { 1, std::min(size, SampleWindowLength) };
        return { DeepSampleStart, SampleWindowLength };
    }

    // Every tenth byte in hexadecimal without leading zeros, the whole text read backwards:
    // written from the last byte to the first, each byte's digits low one first.
    std::string sampleOf(std::span<const std::uint8_t> window)
    {
        std::array<char, 2 * (SampleWindowLength / SampleStep)> text;
        std::size_t length = 0;
        const std::size_t sampled = std::min<std::size_t>(window.size(), SampleWindowLength);
        for (std::size_t k = (sampled + SampleStep - 1) / SampleStep * SampleStep; k >= SampleStep;) {
            k -= SampleStep;
            const std::uint8_t byte = window[k];
            text[length++] = HexDigits[byte & 0xF];
            if (byte > 0xF)
                text[length++] = HexDigits[byte >> 4];
        }
        return std::string(text.data(), length);
    }

    // Ties go to the even neighbour, as every conversion of a fraction to a whole number does here.
    double roundHalfEven(double value)
    {
        const double floor = std::floor(value);
        const double fraction = value - floor;
        if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
            return floor + 1.0;
        return floor;
    }

    // The sum stays far below 2^31 (200 * 255^2.2 is about 39 million), so the
    // 32-bit signed total never overflows.
    std::int32_t powerSum(std::span<const std::uint8_t> bytes)
    {
        std::int32_t sum = 0;
        for (const std::uint8_t b : bytes)
            sum = static_cast<std::int32_t>(roundHalfEven(sum + std::pow(static_cast<double>(b), PowerExponent)));
        return sum;
    }

} // namespace

std::string SampleChecksum(const std::string&, std::int32_t handle)
{
    const std::int32_t size = basFile::GetHandleFileSize(handle);
    if (size <= 0)
        return {};
    const Window window = sampleWindow(size);
    ScratchBytes bytes;
    basFile::ReadBytes(handle, window.start, window.length, bytes);
    return sampleOf(bytes);
}

std::string PowerChecksum(const std::string&, std::int32_t handle)
{
    const std::int32_t size = basFile::GetHandleFileSize(handle);
    if (size <= 0)
        return {};
    ScratchBytes bytes;
    basFile::ReadBytes(handle, 1, std::min(size, PowerWindowLength), bytes);
    const std::span<const std::uint8_t> window(bytes);
    const std::size_t split = std::min(window.size(), PowerHalf);
    const std::size_t secondLength = std::min(window.size() - split, PowerHalf);
    return HexText(static_cast<std::uint32_t>(powerSum(window.first(split))))
        + HexText(static_cast<std::uint32_t>(powerSum(window.subspan(split, secondLength))));
}

std::string TextSampleChecksum(const std::string& path)
{
    // The whole-file reader never returns more than 140,000,000 characters, so the length fits.
    const std::string text = basFile::ReadFileAsText(path);
    if (text.empty())
        return {};
    const Window window = sampleWindow(static_cast<std::int32_t>(text.size()));
    const auto first = text.begin() + (window.start - 1);
    const ByteBuffer bytes(first, first + std::min<std::ptrdiff_t>(window.length, text.end() - first));
    return sampleOf(bytes);
}

} // namespace basChecksum
