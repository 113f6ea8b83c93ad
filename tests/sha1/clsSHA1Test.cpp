// Digests of texts: the standard vectors, every padding length against Qt's SHA-1, and
// the low byte taken from each UTF-16 unit.
#include "sha1/clsSHA1.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

std::string QtDigest(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Sha1)
        .toHex()
        .toStdString();
}

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

} // namespace

TEST(clsSHA1, StandardVectors)
{
    struct Case {
        std::string message;
        std::string digest;
    };
    const Case cases[] = {
        { "", "da39a3ee5e6b4b0d3255bfef95601890afd80709" },
        { "abc", "a9993e364706816aba3e25717850c26c9cd0d89d" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1" },
        { "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
          "nopqrstu",
            "a49b2446a02c645bf419f995b67091253a04a259" },
        { std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f" },
    };
    const clsSHA1 sha1;
    for (const auto& c : cases)
        EXPECT_EQ(sha1.SHA1(Ascii(c.message)), c.digest) << "length " << c.message.size();
}

// Every length across the one-, two- and three-block boundaries; the units carry high
// bytes that must be dropped and low bytes above 127 that must be kept.
TEST(clsSHA1, EveryLengthUpTo300MatchesQtOnTheLowBytes)
{
    const clsSHA1 sha1;
    std::u16string text;
    std::string lowBytes;
    for (std::size_t length = 0; length <= 300; ++length) {
        EXPECT_EQ(sha1.SHA1(text), QtDigest(lowBytes)) << "length " << length;
        const auto unit = static_cast<char16_t>(0x0100 * (length % 7) + ((length * 37 + 11) & 0xFF));
        text.push_back(unit);
        lowBytes.push_back(static_cast<char>(unit & 0xFF));
    }
}

TEST(clsSHA1, CharactersAboveAsciiGiveTheirLowByteNotTheirUtf8Form)
{
    const clsSHA1 sha1;
    const std::string e9 = sha1.SHA1(u"\u00E9");
    EXPECT_EQ(e9, QtDigest("\xE9"));
    EXPECT_NE(e9, QtDigest("\xC3\xA9"));
    // U+01E9 and U+00E9 share their low byte.
    EXPECT_EQ(sha1.SHA1(u"\u01E9"), e9);
}

TEST(clsSHA1, PaddingPutsTheBitLengthInTheLastTwoWords)
{
    // 55 characters still fit one block with the length; 56 need a second.
    EXPECT_EQ(clsSHA1::MessageToWords(Ascii(std::string(55, 'x'))).size(), 16u);
    const auto words = clsSHA1::MessageToWords(Ascii(std::string(56, 'x')));
    ASSERT_EQ(words.size(), 32u);
    EXPECT_EQ(words[13], 0x78787878u);
    EXPECT_EQ(words[14], 0x80000000u) << "the end marker follows the last character";
    EXPECT_EQ(words[15], 0u);
    EXPECT_EQ(words[30], 0u);
    EXPECT_EQ(words[31], 56u * 8);
}
