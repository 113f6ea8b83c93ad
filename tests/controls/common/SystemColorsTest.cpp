// System colours of control properties in the classic scheme, and values that are neither form.
#include "controls/common/SystemColors.h"

#include <gtest/gtest.h>

TEST(SystemColors, TranslatesSystemColoursAndPassesPlainOnesThrough)
{
    struct Case {
        OvColor colour;
        std::optional<OvColor> rgb;
    };
    const Case cases[] = {
        { 0x8000000F, 0xC8D0D4 }, // button face 212,208,200
        { 0x80000010, 0x808080 }, // button shadow
        { 0x80000014, 0xFFFFFF }, // button highlight
        { 0x80000015, 0x404040 }, // 3-D dark shadow
        { 0x80000001, 0xA56E3A }, // desktop 58,110,165
        { 0x00123456, 0x00123456 },
        { 0x8000001F, std::nullopt }, // past the last system colour
        { 0x8000010F, std::nullopt }, // stray bits above the index
        { 0x01000000, std::nullopt },
        { 0xFFFFFFFF, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemColors::Translate(c.colour), c.rgb) << std::hex << c.colour;
}
