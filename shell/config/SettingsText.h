#pragma once
// Settings file: the seven switches as ten quoted lines. Reading goes by the lines'
// shape, not their keys: the first seven lines holding exactly one "=" give the
// switches in their declared order, each the digit that first follows its "=" past the
// blanks.
#include "engine/switches/Switches.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SettingsText {

constexpr std::size_t SwitchCount = Switches.size();

// What a file gives each switch: a digit, or nothing when its line holds none there
// (or the file has fewer lines), so that the switch keeps its value.
using Loaded = std::array<std::optional<std::uint8_t>, SwitchCount>;

// Reads a file piece by piece in constant room. Lines end with CR LF as written, or
// with a lone LF or CR as a hand-edited file may have them.
class Reader {
public:
    void feed(std::string_view bytes);
    Loaded finish();

private:
    void endLine();

    Loaded m_loaded {};
    std::size_t m_counted = 0;
    int m_equals = 0;
    bool m_seekingValue = false;
    std::optional<char> m_value;
    bool m_afterCarriageReturn = false;
};

Loaded Parse(std::string_view text);

// The ten lines for these values, in the switches' declared order, each in double quotes
// and ended by CR LF.
std::string Format(const std::array<int, SwitchCount>& values);

} // namespace SettingsText
