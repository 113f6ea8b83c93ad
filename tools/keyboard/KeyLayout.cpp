// The key table in rows from the top, each from the left.
#include "tools/keyboard/KeyLayout.h"

namespace KeyLayout {

namespace {

    // The table is built at compile time. Keys take their indexes in the order of the calls below,
    // and that order is what m_keys and KeyAt rely on.
    constexpr std::array<Key, 43> MakeTable()
    {
        std::array<Key, 43> keys {};
        std::size_t next = 0;
        const auto key = [&keys, &next](std::string_view caption, int left, int top, int width, int height) {
            keys[next++] = { caption, left, top, width, height };
        };
        // A run of 33 x 25 keys, 40 pixels apart, one character each.
        const auto run = [&key](std::string_view captions, int left, int top) {
            for (std::size_t i = 0; i < captions.size(); ++i)
                key(captions.substr(i, 1), left + 40 * static_cast<int>(i), top, 33, 25);
        };
        // The calls add 10 + 1 + 1 + 10 + 1 + 9 + 10 + 1 = 43 keys. In this first run, '0' starts
        // at 56 + 40 × 9 = 416 and ends at 449, which leaves a gap before "<Back" at 464.
        run("1234567890", 56, 16);
        key("<Back", 464, 16, 73, 25);
        key("Tab", 8, 48, 49, 25);
        run("qwertyuiop", 64, 48);
        key("Enter", 480, 48, 81, 33);
        run("asdfghjkl", 72, 80);
        run("zxcvbnm,.-", 80, 112);
        key(" ", 160, 144, 209, 25);
        return keys;
    }

    constexpr std::array<Key, 43> Table = MakeTable();
    // If fewer than 43 keys were added, the last slot would keep an empty caption and this check
    // would fail at compile time.
    static_assert(Table.back().caption == " ", "every key has its place");

} // namespace

const std::array<Key, 43>& Keys() { return Table; }

std::optional<std::size_t> KeyAt(int x, int y)
{
    // This is a linear search that returns the first match. Since keys do not overlap, the first
    // match is the only one.
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (Table[i].contains(x, y))
            return i;
    return std::nullopt;
}

bool Type(const Key& key, platform::Keystrokes& keystrokes)
{
    // The cast keeps a byte above 127 from reaching TypeCharacter as a negative value.
    if (key.caption.size() == 1)
        return keystrokes.TypeCharacter(static_cast<unsigned char>(key.caption[0]));
    if (key.caption == "Enter")
        return keystrokes.TypeKey(platform::NamedKey::Enter);
    if (key.caption == "Tab")
        return keystrokes.TypeKey(platform::NamedKey::Tab);
    // Every other caption, which in the table is only "<Back", types Backspace.
    return keystrokes.TypeKey(platform::NamedKey::Backspace);
}

} // namespace KeyLayout
