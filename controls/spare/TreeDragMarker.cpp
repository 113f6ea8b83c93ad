// Tree view drag marker: writing and strict reading.
#include "controls/spare/TreeDragMarker.h"

#include <charconv>
#include <string>
#include <string_view>

namespace TreeDragMarker {

namespace {

// Longest decimal of a 64-bit number, then the fixed parts.
constexpr std::size_t LongestMarker = 2 + 20 + 3 + 10;

// Accepts only plain digits that fit Number and don't start with '0'; this also refuses the value
// 0 itself.
template <typename Number>
std::optional<Number> ReadNumber(std::string_view digits)
{
    if (digits.empty() || digits.front() == '0')
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    Number value = 0;
    // from_chars fails with result_out_of_range above the type's top, so a node of 4294967296 is
    // refused.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

QByteArray Format(const Marker& marker)
{
    // For example, window 5 and node 7 give "H:5;N:7": seven characters, which become 14 bytes.
    const std::string text = "H:" + std::to_string(marker.window) + ";N:" + std::to_string(marker.node);
    QByteArray bytes;
    // Each ASCII character becomes one little-endian UTF-16 unit: the character byte, then a zero
    // byte.
    for (char c : text) {
        bytes.append(c);
        bytes.append('\0');
    }
    return bytes;
}

std::optional<Marker> Parse(std::span<const std::uint8_t> bytes)
{
    // An odd byte count can't be UTF-16. More than 35 units (2 + 20 + 3 + 10) can't be a valid
    // marker, so it is refused before decoding.
    if (bytes.size() % 2 != 0 || bytes.size() / 2 > LongestMarker)
        return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // Each unit needs a zero high byte and a nonzero ASCII low byte; anything else ends
        // parsing.
        if (bytes[i + 1] != 0 || bytes[i] == 0 || bytes[i] > 0x7F)
            return std::nullopt;
        text.push_back(static_cast<char>(bytes[i]));
    }
    const std::string_view view(text);
    if (!view.starts_with("H:"))
        return std::nullopt;
    // The window digits run from after "H:" to the first ";N:", and the node takes everything
    // after it. Any extra text therefore falls into one of the numbers and fails its digit check.
    const std::size_t separator = view.find(";N:");
    if (separator == std::string_view::npos)
        return std::nullopt;
    const auto window = ReadNumber<std::uint64_t>(view.substr(2, separator - 2));
    const auto node = ReadNumber<std::uint32_t>(view.substr(separator + 3));
    if (!window || !node)
        return std::nullopt;
    return Marker { *window, *node };
}

} // namespace TreeDragMarker
