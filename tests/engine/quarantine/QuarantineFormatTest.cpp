// The quarantine file's name and bytes, pinned byte for byte.
#include "engine/quarantine/QuarantineFormat.h"
#include "platform/bytes/ByteView.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using QuarantineFormat::Bytes;

Bytes utf16le(std::u16string_view text)
{
    Bytes out;
    for (const char16_t unit : text) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return out;
}

// One container holds each byte value 0 to 255 once, so this single golden file pins how every
// payload byte is stored.
TEST(QuarantineFormat, GoldenFileOfEveryByteValue)
{
    Bytes container(256);
    for (int i = 0; i < 256; ++i)
        container[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // Bytes 0x80..0x9F as the code page's characters; the five holes as C1 controls.
    const std::u16string high = u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D"
                                u"\u017D\u008F\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A"
                                u"\u0153\u009D\u017E\u0178";
    // The expected units are the path's 10 units followed by one unit per container byte. Bytes
    // below 0x80 and from 0xA0 up keep their own value as the unit, and only 0x80 to 0x9F go
    // through the table above.
    std::u16string units = u"C:\\a\\x.exe";
    for (char16_t c = 0; c < 0x80; ++c)
        units.push_back(c);
    units += high;
    for (char16_t c = 0xA0; c < 0x100; ++c)
        units.push_back(c);

    const auto encoded = QuarantineFormat::Encode("C:\\a\\x.exe", container);
    ASSERT_TRUE(encoded);
    // 10 path units and 256 payload units at two bytes each give 20 + 512 bytes.
    EXPECT_EQ(encoded->size(), 20u + 512u);
    EXPECT_EQ(*encoded, utf16le(units));
    // The name is the path's length in UTF-16 units as four digits (0010), then the last component
    // (x.exe), then the given letters, then ".Ovqr".
    EXPECT_EQ(QuarantineFormat::FileName("C:\\a\\x.exe", "K3ZQ09AB"), "0010x.exeK3ZQ09AB.Ovqr");

    // Decode must be told the path's length in units, the same 10 that the name's digits carry;
    // nothing in the bytes marks where the path ends.
    const auto decoded = QuarantineFormat::Decode(*encoded, 10);
    EXPECT_EQ(decoded.status, QuarantineFormat::DecodeStatus::Ok);
    EXPECT_EQ(decoded.path, "C:\\a\\x.exe");
    EXPECT_EQ(decoded.container, container);
}

// U+1F600 takes four UTF-8 bytes but two UTF-16 units, a surrogate pair. "C:\" (3) + pair (2) +
// ".exe" (4) gives 9.
TEST(QuarantineFormat, ACharacterOutsideTheBasicPlaneCountsTwoUnits)
{
    const std::string path = "C:\\\xf0\x9f\x98\x80.exe"; // an emoji, U+1F600
    EXPECT_EQ(QuarantineFormat::PathUnits(path), 9u);
    // The digits count units, yet the name keeps the component's UTF-8 bytes unchanged.
    EXPECT_EQ(QuarantineFormat::FileName(path, "R"), "0009\xf0\x9f\x98\x80.exeR.Ovqr");
    const auto encoded = QuarantineFormat::Encode(path, Bytes { 'H' });
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded, utf16le(u"C:\\\U0001F600.exeH"));
    EXPECT_EQ(QuarantineFormat::ReadPath(*encoded, 9), path);
    // Reading one unit fewer would split the pair: that is no text.
    EXPECT_FALSE(QuarantineFormat::ReadPath(*encoded, 4));
}

// "C:\" plus 9996 letters is 9999 units, the most four digits can write. One letter more makes
// 10000, and both FileName and Encode refuse it.
TEST(QuarantineFormat, PathLengthLimitOfFourDigits)
{
    const std::string longest = "C:\\" + std::string(9996, 'a');
    EXPECT_EQ(QuarantineFormat::FileName(longest, "R")->substr(0, 4), "9999");
    EXPECT_TRUE(QuarantineFormat::Encode(longest, Bytes {}));
    EXPECT_FALSE(QuarantineFormat::FileName(longest + "a", "R"));
    EXPECT_FALSE(QuarantineFormat::Encode(longest + "a", Bytes {}));
}

// A real path holds whatever bytes the file system took: each byte that is no UTF-8
// is one lone surrogate, and comes back as that byte.
TEST(QuarantineFormat, PathOfAnyBytesComesBack)
{
    // The path is 25 bytes. Each \xe9 and the trailing \xc3 do not form UTF-8, and the rest is
    // ASCII.
    const std::string path = "/home/me/caf\xe9/r\xe9sum\xe9\xc3.exe";
    // ASCII bytes are one unit each, and so is each byte that is no UTF-8, so units equal bytes
    // here.
    EXPECT_EQ(QuarantineFormat::PathUnits(path), path.size());
    const auto encoded = QuarantineFormat::Encode(path, Bytes { 'H' });
    ASSERT_TRUE(encoded);
    // A byte b that is no UTF-8 is stored as the lone low surrogate U+DC00 + b, so 0xE9 becomes
    // U+DCE9.
    EXPECT_EQ(*encoded, utf16le(u"/home/me/caf\xDCE9/r\xDCE9sum\xDCE9\xDCC3.exeH"));
    EXPECT_EQ(QuarantineFormat::ReadPath(*encoded, path.size()), path);
    EXPECT_EQ(QuarantineFormat::NameOf(path), "r\xe9sum\xe9\xc3.exe");
    // In the file name each byte that is no UTF-8 becomes '_', turning "r\xe9sum\xe9\xc3.exe" into
    // "r_sum__.exe", while the digits still count the path's 25 units.
    EXPECT_EQ(QuarantineFormat::FileName(path, "R"), "0025r_sum__.exeR.Ovqr");
    // A unit that stands for no byte of a name is still refused.
    EXPECT_FALSE(QuarantineFormat::ReadPath(utf16le(u"/a\xDC41"), 3));
    // So are escapes of bytes that together spell a character: read back, they would name
    // a different path from the one stored.
    EXPECT_FALSE(QuarantineFormat::ReadPath(utf16le(u"/a\xDCC3\xDCA9"), 4));
}

// Between the four digits and the 13 trailing bytes (8 letters and ".Ovqr") the component is cut.
// 255 letters keep 255 - 4 - 8 - 5 = 238. 237 letters plus the 2-byte é would be 239, so the é
// goes, while 236 plus é fits exactly.
TEST(QuarantineFormat, NameIsCutToWhatAFileNameHolds)
{
    const struct {
        std::string path;
        std::string name;
    } cases[] = {
        { "/d/back\\slash.com", "back\\slash.com" },
        { "C:\\d\\x.exe", "x.exe" },
        { "/d/" + std::string(255, 'n'), std::string(255 - 4 - 8 - 5, 'n') },
        // A character is kept whole or not at all.
        { "/d/" + std::string(237, 'n') + "\xc3\xa9", std::string(237, 'n') },
        { "/d/" + std::string(236, 'n') + "\xc3\xa9", std::string(236, 'n') + "\xc3\xa9" },
    };
    for (const auto& c : cases) {
        const auto name = QuarantineFormat::FileName(c.path, "ABCDEFGH");
        ASSERT_TRUE(name) << c.path;
        EXPECT_LE(name->size(), QuarantineFormat::MaxNameBytes);
        // substr strips the four digits at the front and the 8 letters plus ".Ovqr" at the end,
        // leaving only the component part.
        EXPECT_EQ(name->substr(4, name->size() - 4 - 13), c.name) << c.path;
    }
}

// Only exactly four ASCII digits at the start, not all zero, give a count. Fewer digits, a sign, a
// space or a letter among the first four give nullopt. Nothing needs to follow the digits.
TEST(QuarantineFormat, NameDigits)
{
    const struct {
        const char* name;
        std::optional<std::size_t> units;
    } cases[] = { { "0010x.exeAB.Ovqr", 10 }, { "9999", 9999 }, { "0001", 1 }, { "0000x.Ovqr", std::nullopt },
        { "001", std::nullopt }, { "12ab.Ovqr", std::nullopt }, { " 123x.Ovqr", std::nullopt },
        { "+123x", std::nullopt } };
    for (const auto& c : cases)
        EXPECT_EQ(QuarantineFormat::PathUnitsOfName(c.name), c.units) << c.name;
}

TEST(QuarantineFormat, ContentThatIsNoQuarantineFileIsRefused)
{
    const Bytes path = utf16le(u"C:\\x");
    // Builds a file of the 4-unit path "C:\x", the payload as UTF-16LE, then extraBytes bytes of
    // 0x41.
    auto with = [&](std::u16string_view payload, std::size_t extraBytes = 0) {
        Bytes file = path;
        const Bytes tail = utf16le(payload);
        file.insert(file.end(), tail.begin(), tail.end());
        file.resize(file.size() + extraBytes, 0x41);
        return file;
    };
    using QuarantineFormat::DecodeStatus;
    const struct {
        const char* what;
        Bytes file;
        DecodeStatus status;
    } cases[] = {
        { "payload of whole units", with(u"HE0\r"), DecodeStatus::Ok },
        { "no payload", with(u""), DecodeStatus::Ok },
        { "half a unit at the end", with(u"HE0\r", 1), DecodeStatus::OddLength },
        { "U+0080 is no code page character", with(u"a\u0080"), DecodeStatus::NotCp1252 },
        { "a CJK ideograph", with(u"\u4e2d"), DecodeStatus::NotCp1252 },
        { "shorter than its path", Bytes(path.begin(), path.end() - 1), DecodeStatus::PathMissing },
        { "lone surrogate in the path", utf16le(u"C:\\\xD800"), DecodeStatus::PathMissing },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuarantineFormat::Decode(c.file, 4).status, c.status) << c.what;
}

// The fixed seed makes each round repeat the same way, so a failure can be reproduced.
TEST(QuarantineFormat, RandomPathsAndPayloadsComeBackUnchanged)
{
    std::mt19937 random(20240613);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 600);
    std::uniform_int_distribution<std::uint32_t> codePoint(0x20, 0x10FFFF);
    for (int round = 0; round < 200; ++round) {
        std::string path = "C:\\";
        // The loop runs length % 40 + 1 times, so each path gets 1 to 40 characters after "C:\".
        for (int i = length(random) % 40; i >= 0; --i) {
            auto cp = static_cast<char32_t>(codePoint(random));
            // Surrogate code points have no UTF-8 form, so they are replaced by a backslash.
            if (cp >= 0xD800 && cp <= 0xDFFF)
                cp = u'\\';
            platform::appendUtf8(path, cp);
        }
        Bytes payload(static_cast<std::size_t>(length(random)));
        for (auto& b : payload)
            b = static_cast<std::uint8_t>(byte(random));
        // Now and then a byte that is no UTF-8, as a real path may hold.
        if (round % 3 == 0)
            path += static_cast<char>(0x80 + byte(random) % 0x80);
        const auto units = QuarantineFormat::PathUnits(path);
        const auto encoded = QuarantineFormat::Encode(path, payload);
        ASSERT_TRUE(encoded);
        // The encoded size is always two bytes per path unit and per payload byte, with nothing
        // added.
        ASSERT_EQ(encoded->size(), 2 * (units + payload.size()));
        const auto decoded = QuarantineFormat::Decode(*encoded, units);
        ASSERT_EQ(decoded.status, QuarantineFormat::DecodeStatus::Ok);
        EXPECT_EQ(decoded.path, path);
        EXPECT_EQ(decoded.container, payload);
    }
}

} // namespace
