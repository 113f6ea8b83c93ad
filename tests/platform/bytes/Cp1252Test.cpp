// Windows-1252 both ways, and the strict UTF-8 / UTF-16 conversions.
#include "platform/bytes/Cp1252.h"
#include "platform/bytes/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteHasACharacterThatMapsBackToIt)
{
    // The counter is an int rather than a uint8_t, so it can reach 256 and the loop can end after
    // 255.
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t unit = platform::Cp1252ToUnicode(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(platform::UnicodeToCp1252(unit), std::optional<std::uint8_t>(static_cast<std::uint8_t>(byte)))
            << "byte " << byte;
    }
}

TEST(Cp1252, MapsTheHighRangeAndTheUnassignedBytes)
{
    // Each pair is a byte and the unit it must decode to. ASCII stays the same, 0x80 gives the
    // euro sign and 0x9F gives U+0178, which lies outside Latin-1. The unassigned bytes 0x81,
    // 0x8D, 0x8F, 0x90 and 0x9D decode to the control character of the same value, and 0xA0 to
    // 0xFF match Latin-1.
    const struct {
        std::uint8_t byte;
        char16_t unit;
    } cases[] = { { 0x41, u'A' }, { 0x80, 0x20AC }, { 0x81, 0x0081 }, { 0x8D, 0x008D }, { 0x8F, 0x008F },
        { 0x90, 0x0090 }, { 0x9D, 0x009D }, { 0x9F, 0x0178 }, { 0xA0, 0x00A0 }, { 0xFF, 0x00FF } };
    for (const auto& c : cases)
        EXPECT_EQ(platform::Cp1252ToUnicode(c.byte), c.unit) << int(c.byte);
}

TEST(Cp1252, CharactersOutsideTheCodePageHaveNoByte)
{
    // U+0080 is what Latin-1 would give 0x80; the code page has the euro sign there.
    for (const char16_t unit : { char16_t(0x0080), char16_t(0x0100), char16_t(0x4E2D), char16_t(0xD800),
             char16_t(0xFFFD), char16_t(0x2123) })
        EXPECT_FALSE(platform::UnicodeToCp1252(unit)) << int(unit);
}

TEST(Utf16, ConvertsBothWaysWithSurrogatePairs)
{
    const std::string text = "C:\\a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80.exe"; // e-acute, a CJK ideograph, an emoji
    const auto units = platform::Utf8ToUtf16(text);
    ASSERT_TRUE(units);
    EXPECT_EQ(*units, u"C:\\a\u00e9\u4e2d\U0001F600.exe");
    EXPECT_EQ(units->size(), 12u); // the emoji counts two units
    EXPECT_EQ(platform::Utf16ToUtf8(*units), text);
}

TEST(Utf16, RefusesWhatIsNoCharacter)
{
    // Each input fails differently: 0xFF never occurs in UTF-8, "a\xc3" ends inside a sequence, C0
    // AF is an overlong form, ED A0 80 encodes a surrogate, F4 90 80 80 lies above U+10FFFF, and
    // 0x80 is a continuation byte with nothing before it.
    for (const std::string& bad : { std::string("\xff"), std::string("a\xc3"), std::string("\xc0\xaf"),
             std::string("\xed\xa0\x80"), std::string("\xf4\x90\x80\x80"), std::string("\x80") })
        EXPECT_FALSE(platform::Utf8ToUtf16(bad)) << bad;
    // A high surrogate with nothing after it.
    EXPECT_FALSE(platform::Utf16ToUtf8(std::u16string(1, char16_t(0xD83D))));
    // A low surrogate with no high surrogate before it.
    EXPECT_FALSE(platform::Utf16ToUtf8(std::u16string { char16_t(0xDE00), u'a' }));
}

} // namespace
