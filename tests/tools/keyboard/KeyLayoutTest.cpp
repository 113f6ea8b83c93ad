// The key table against the drawn keyboard, the strict hit test, and what each key types.
#include "tests/tools/keyboard/RecordingKeystrokes.h"
#include "tools/keyboard/KeyLayout.h"

#include <gtest/gtest.h>

namespace {

// Returns a pointer into the Keys table itself, so callers can compare keys by address, or nullptr
// when no key has the caption.
const KeyLayout::Key* Captioned(std::string_view caption)
{
    for (const KeyLayout::Key& key : KeyLayout::Keys())
        if (key.caption == caption)
            return &key;
    return nullptr;
}

TEST(KeyLayout, KeysSitWhereTheKeyboardDrawsThem)
{
    // Rectangles in client coordinates, as left, top, width and height.
    struct Place {
        std::string_view caption;
        int left, top, width, height;
    };
    // The first and last of each row and the keys of their own size.
    const Place places[] = {
        { "1", 56, 16, 33, 25 }, { "0", 416, 16, 33, 25 }, { "<Back", 464, 16, 73, 25 },
        { "Tab", 8, 48, 49, 25 }, { "q", 64, 48, 33, 25 }, { "p", 424, 48, 33, 25 },
        { "Enter", 480, 48, 81, 33 }, { "a", 72, 80, 33, 25 }, { "l", 392, 80, 33, 25 },
        { "z", 80, 112, 33, 25 }, { ",", 360, 112, 33, 25 }, { "-", 440, 112, 33, 25 },
        { " ", 160, 144, 209, 25 },
    };
    for (const Place& place : places) {
        const KeyLayout::Key* key = Captioned(place.caption);
        ASSERT_NE(key, nullptr) << place.caption;
        EXPECT_EQ(std::tie(key->left, key->top, key->width, key->height),
            std::tie(place.left, place.top, place.width, place.height))
            << place.caption;
    }
    // Single-character captions as they are and longer ones as "#" pin the table to 43 keys in row
    // order, with "<Back" and "Tab" between "0" and "q".
    std::string captions;
    for (const KeyLayout::Key& key : KeyLayout::Keys())
        captions += key.caption.size() == 1 ? key.caption : std::string_view("#");
    EXPECT_EQ(captions, "1234567890##qwertyuiop#asdfghjklzxcvbnm,.- ");
}

// Each key fits inside ClientWidth by ClientHeight, and no two keys overlap.
TEST(KeyLayout, KeysLieApartInsideTheClientArea)
{
    const auto& keys = KeyLayout::Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_GE(keys[i].left, 0);
        EXPECT_GE(keys[i].top, 0);
        EXPECT_LE(keys[i].left + keys[i].width, KeyLayout::ClientWidth) << keys[i].caption;
        EXPECT_LE(keys[i].top + keys[i].height, KeyLayout::ClientHeight) << keys[i].caption;
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            // Edges are treated as half-open, so keys that only touch, where one's left plus width
            // equals the other's left, count as apart.
            const bool apart = keys[i].left + keys[i].width <= keys[j].left
                || keys[j].left + keys[j].width <= keys[i].left || keys[i].top + keys[i].height <= keys[j].top
                || keys[j].top + keys[j].height <= keys[i].top;
            EXPECT_TRUE(apart) << keys[i].caption << " and " << keys[j].caption;
        }
    }
}

TEST(KeyLayout, APointOnAKeysBorderIsOnNoKey)
{
    // "2" spans 96..129 across and 16..41 down.
    struct Case {
        int x, y;
        bool onTwo;
    };
    // A point hits "2" only strictly inside: x from 97 to 128 and y from 17 to 40. The points at
    // 96 and 129 (96 + 33), and at 16 and 41 (16 + 25), miss.
    const Case cases[] = {
        { 96, 28, false }, { 97, 28, true }, { 128, 28, true }, { 129, 28, false },
        { 110, 16, false }, { 110, 17, true }, { 110, 40, true }, { 110, 41, false },
        { 92, 28, false }, // between "1" and "2"
    };
    const auto* two = Captioned("2");
    for (const Case& c : cases) {
        const auto at = KeyLayout::KeyAt(c.x, c.y);
        // The key found is matched to "2" by its address in the table.
        EXPECT_EQ(at && &KeyLayout::Keys()[*at] == two, c.onTwo) << c.x << "," << c.y;
        // A miss must find no key at all, not a neighbour.
        if (!c.onTwo) {
            EXPECT_FALSE(at.has_value()) << c.x << "," << c.y;
        }
    }
}

// Type reports true for every key. Enter, Tab and <Back go out as named keys, every other key as
// its caption's character, in table order.
TEST(KeyLayout, EachKeyTypesItsCaptionOrItsNamedKey)
{
    ovtest::RecordingKeystrokes keystrokes;
    std::vector<std::string> expected;
    for (const KeyLayout::Key& key : KeyLayout::Keys()) {
        ASSERT_TRUE(KeyLayout::Type(key, keystrokes));
        expected.push_back(key.caption == "Enter" ? "{ENTER}"
                : key.caption == "Tab"            ? "{TAB}"
                : key.caption == "<Back"          ? "{BACKSPACE}"
                                                  : std::string(key.caption));
    }
    EXPECT_EQ(keystrokes.typed, expected);
}

} // namespace
