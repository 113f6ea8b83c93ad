// The tree view's drag marker: the exact form reads, every other form is refused.
#include "controls/spare/TreeDragMarker.h"

#include <gtest/gtest.h>

namespace {

// Copies the string's UTF-16 code units as raw bytes in the machine's own byte order, two per
// character, so "H:12;N:7" gives 16 bytes.
QByteArray Utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

std::optional<TreeDragMarker::Marker> ParseText(const QString& text)
{
    const QByteArray bytes = Utf16(text);
    // Parse takes unsigned bytes, so the wide text is viewed through a span of std::uint8_t of the
    // same byte length.
    return TreeDragMarker::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
}

TEST(TreeDragMarker, WritesAndReadsTheSameMarker)
{
    // The round trip covers the smallest values, the largest std::uint64_t handle with the largest
    // std::uint32_t node, and an ordinary pair.
    for (const TreeDragMarker::Marker marker : { TreeDragMarker::Marker { 1, 1 }, TreeDragMarker::Marker { 18446744073709551615u, 4294967295u },
             TreeDragMarker::Marker { 90210, 7 } }) {
        const QByteArray bytes = TreeDragMarker::Format(marker);
        EXPECT_EQ(TreeDragMarker::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()))),
            marker);
    }
    // The written form is fixed: the handle after "H:", the node after "N:", plain decimal digits
    // without padding, in UTF-16.
    EXPECT_EQ(TreeDragMarker::Format({ 12, 7 }), Utf16(QStringLiteral("H:12;N:7")));
}

TEST(TreeDragMarker, RefusesEveryOtherForm)
{
    // Each string breaks the exact form in one way: an empty field, a trailing or repeated field,
    // a control character, lower case, another separator, a sign, a leading zero, a zero value, a
    // space, a non-digit, a prefix, or a number one past its 32- or 64-bit range.
    for (const char* text : { "", "H:", "H:12;N:", "H:;N:7", "H:12;N:7;", "H:12;N:7\1", "h:12;n:7", "H:12,N:7", "H:+12;N:7", "H:-12;N:7",
             "H:012;N:7", "H:12;N:07", "H:0;N:7", "H:12;N:0", "H: 12;N:7", "H:12;N:7 ", "H:12;N:4294967296",
             "H:18446744073709551616;N:7", "H:12;N:7;N:8", "H:1x2;N:7", "XH:12;N:7" })
        EXPECT_FALSE(ParseText(QString::fromLatin1(text))) << text;
    // A trailing null, a character beyond ASCII, an odd byte count and the narrow form.
    EXPECT_FALSE(ParseText(QStringLiteral("H:12;N:7") + QChar(0)));
    EXPECT_FALSE(ParseText(QStringLiteral("H:12;N:\u0667")));
    // One extra byte makes 17, which is no whole number of UTF-16 units.
    const QByteArray odd = Utf16(QStringLiteral("H:12;N:7")) + '\0';
    EXPECT_FALSE(TreeDragMarker::Parse(std::span(reinterpret_cast<const std::uint8_t*>(odd.constData()), static_cast<std::size_t>(odd.size()))));
    // The same text at one byte per character, 8 bytes, is refused: only the two-byte form reads.
    const QByteArray narrow("H:12;N:7");
    EXPECT_FALSE(TreeDragMarker::Parse(std::span(reinterpret_cast<const std::uint8_t*>(narrow.constData()), static_cast<std::size_t>(narrow.size()))));
}

} // namespace
