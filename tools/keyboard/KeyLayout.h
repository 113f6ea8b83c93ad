#pragma once
// The keyboard's 43 keys: caption, place in the window's client area in pixels, and
// what each one types.
#include "platform/input/Keystrokes.h"

#include <array>
#include <optional>
#include <string_view>

namespace KeyLayout {

struct Key {
    std::string_view caption;
    int left;
    int top;
    int width;
    int height;

    // Strictly inside: a point on the border belongs to no key.
    bool contains(int x, int y) const { return left < x && x < left + width && top < y && y < top + height; }
};

inline constexpr int ClientWidth = 569;
inline constexpr int ClientHeight = 183;

const std::array<Key, 43>& Keys();

// The key a point of the client area lies in; keys do not overlap.
std::optional<std::size_t> KeyAt(int x, int y);

// A one-character caption types its character; "Enter", "Tab" and "<Back" their keys.
bool Type(const Key& key, platform::Keystrokes& keystrokes);

} // namespace KeyLayout
