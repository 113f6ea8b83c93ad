// Fuzz target of the quarantine file reader. The input is a file name's first four
// characters followed by the file's bytes: whatever they hold, the reader either refuses
// them or reads a path and payload that write back to exactly those bytes.
#include "engine/quarantine/QuarantineFormat.h"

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
    QuarantineFormat::StoredContent(decoded.container);
    return 0;
}
