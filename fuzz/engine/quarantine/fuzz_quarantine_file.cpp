// Fuzz target of the quarantine file reader. The input is a file name's first four
// characters followed by the file's bytes: whatever they hold, the reader either refuses
// them or reads a path and payload that write back to exactly those bytes, and the
// payload unpacked piece by piece gives what it gives unpacked whole.
#include "engine/quarantine/QuarantineFormat.h"
#include "engine/signatures/HuffmanCodec.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::string_view name(reinterpret_cast<const char*>(data), 4);
    const auto units = QuarantineFormat::PathUnitsOfName(name);
    if (!units)
        return 0;
    const std::span<const std::uint8_t> file(data + 4, size - 4);
    const auto head = QuarantineFormat::ReadPath(file, *units);
    const auto decoded = QuarantineFormat::Decode(file, *units);
    if (head.has_value() != (decoded.status != QuarantineFormat::DecodeStatus::PathMissing))
        std::abort();
    if (decoded.status != QuarantineFormat::DecodeStatus::Ok)
        return 0;
    if (*head != decoded.path)
        std::abort();
    const auto again = QuarantineFormat::Encode(decoded.path, decoded.container);
    if (!again || !std::equal(again->begin(), again->end(), file.begin(), file.end()))
        std::abort();

    using HuffmanCodec::UnpackStatus;
    const auto& container = decoded.container;
    HuffmanCodec::StreamUnpacker unpacker;
    HuffmanCodec::Bytes streamed;
    const std::size_t step = 1 + size % 13;
    for (std::size_t at = 0; at < container.size(); at += step)
        unpacker.feed(std::span(container).subspan(at, std::min(step, container.size() - at)), streamed);
    const auto status = unpacker.finish(streamed);
    const auto whole = HuffmanCodec::unpack(container);
    const bool wholeComplete = whole.status == UnpackStatus::Decoded
        && whole.data.size() == static_cast<std::size_t>(whole.declaredLength);
    switch (status) {
    case UnpackStatus::Decoded:
        if (!wholeComplete || whole.data != streamed)
            std::abort();
        break;
    case UnpackStatus::Stored:
        if (whole.status != UnpackStatus::Stored || whole.data != streamed)
            std::abort();
        break;
    case UnpackStatus::NotAContainer:
        if (whole.status != UnpackStatus::NotAContainer || streamed != container)
            std::abort();
        break;
    default:
        if (wholeComplete)
            std::abort();
    }
    return 0;
}
