// Tests of the container coding: byte-exact containers, round trips, and inputs
// that must be refused without touching the data.
#include "engine/signatures/HuffmanCodec.h"
#include "engine/signatures/classHuffman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes roundTrip(const Bytes& data)
{
    classHuffman huffman;
    Bytes buffer = data;
    huffman.EncodeByte(buffer, static_cast<std::int32_t>(buffer.size()));
    huffman.DecodeByte(buffer, static_cast<std::int32_t>(buffer.size()));
    return buffer;
}

// The byte values 0 to 255, again and again: every code is 8 bits long.
Bytes everyValue(int rounds)
{
    Bytes data;
    for (int round = 0; round < rounds; ++round)
        for (int value = 0; value < 256; ++value)
            data.push_back(static_cast<std::uint8_t>(value));
    return data;
}

void appendBits(Bytes& out, std::string_view bits)
{
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (i % 8 == 0)
            out.push_back(0);
        if (bits[i] == '1')
            out.back() |= static_cast<std::uint8_t>(1u << (i % 8));
    }
}

std::string repeated(std::string_view text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A container written from its parts: the symbol table as each value's code in 0 and 1,
// the data bits in 0 and 1, and the declared length and check byte of `text`.
Bytes handWritten(std::vector<std::pair<char, std::string>> codes, std::string_view dataBits, std::string_view text)
{
    Bytes out = bytesOf("HE3\r");
    std::uint8_t check = 0;
    for (const char c : text)
        check ^= static_cast<std::uint8_t>(c);
    out.push_back(check);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(text.size() >> shift));
    out.push_back(static_cast<std::uint8_t>(codes.size()));
    out.push_back(0);
    for (const auto& [value, code] : codes) {
        out.push_back(static_cast<std::uint8_t>(value));
        out.push_back(static_cast<std::uint8_t>(code.size()));
    }
    // The code bits come in increasing byte value, whatever the table's order.
    std::stable_sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string codeBits;
    for (const auto& entry : codes)
        codeBits += entry.second;
    appendBits(out, codeBits);
    appendBits(out, dataBits);
    return out;
}

// The three bytes a, b, c: codes c 0, a 10, b 11.
const Bytes abcContainer { 0x48, 0x45, 0x33, 0x0D, 0x60, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x61, 0x02, 0x62, 0x02,
    0x63, 0x01, 0x0D, 0x0D };

// "baaa" written by hand with a = 0 and b = 1: check 62^61^61^61 = 03, code bits
// 0,1 = 02, data bits 1,0,0,0 = 01.
const Bytes baaaContainer { 0x48, 0x45, 0x33, 0x0D, 0x03, 0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x61, 0x01, 0x62, 0x01,
    0x02, 0x01 };

TEST(HuffmanCodec, EncodesThreeBytesToTheWorkedContainer)
{
    classHuffman huffman;
    Bytes buffer = bytesOf("abc");
    huffman.EncodeByte(buffer, 3);
    EXPECT_EQ(buffer, abcContainer);
}

TEST(HuffmanCodec, DecodesHandWrittenContainers)
{
    classHuffman huffman;
    Bytes abc = abcContainer;
    EXPECT_EQ(huffman.DecodeByte(abc, static_cast<std::int32_t>(abc.size())), -1);
    EXPECT_EQ(abc, bytesOf("abc"));

    Bytes baaa = baaaContainer;
    EXPECT_EQ(huffman.DecodeByte(baaa, static_cast<std::int32_t>(baaa.size())), -1);
    EXPECT_EQ(baaa, bytesOf("baaa"));
}

// Long enough that most of the data is decoded by whole table steps, not bit by bit.
TEST(HuffmanCodec, DecodesOddCodeTablesAsTheTreeWalkDoes)
{
    const std::string abcBits = repeated("0"
                                         "10"
                                         "11",
        20);
    struct Case {
        const char* what;
        std::vector<std::pair<char, std::string>> codes;
        std::string dataBits;
        std::string text;
        HuffmanCodec::UnpackStatus status;
    };
    const Case cases[] = {
        { "a code that extends another is never reached", { { 'a', "0" }, { 'b', "01" }, { 'c', "1" } },
            repeated("0101", 40), repeated("ac", 80), HuffmanCodec::UnpackStatus::Decoded },
        { "a later value takes a shared code over", { { 'a', "0" }, { 'b', "0" }, { 'c', "1" } }, repeated("01", 40),
            repeated("bc", 40), HuffmanCodec::UnpackStatus::Decoded },
        { "a code longer than a table step", { { 'a', "0" }, { 'b', std::string(13, '1') }, { 'c', "10" } },
            repeated("0" "1111111111111" "10", 20), repeated("abc", 20), HuffmanCodec::UnpackStatus::Decoded },
        { "declared length ending inside a step", { { 'a', "0" }, { 'b', "10" }, { 'c', "11" } }, abcBits,
            repeated("abc", 20).substr(0, 58), HuffmanCodec::UnpackStatus::Decoded },
        { "bits that leave the tree far from the end", { { 'a', "0" }, { 'b', "10" } },
            repeated("010", 30) + "11" + std::string(40, '0'), repeated("ab", 40),
            HuffmanCodec::UnpackStatus::Malformed },
    };
    for (const auto& c : cases) {
        const auto unpacked = HuffmanCodec::unpack(handWritten(c.codes, c.dataBits, c.text));
        EXPECT_EQ(unpacked.status, c.status) << c.what;
        EXPECT_EQ(unpacked.data, c.status == HuffmanCodec::UnpackStatus::Decoded ? bytesOf(c.text) : Bytes {})
            << c.what;
    }
}

TEST(HuffmanCodec, StoresDataThatDoesNotShrink)
{
    struct Case {
        const char* what;
        Bytes data;
    };
    const Case cases[] = {
        { "nothing", {} },
        { "one byte", { 0x7F } },
        { "one repeated value", bytesOf("aaaa") },
    };
    for (const auto& c : cases) {
        classHuffman huffman;
        Bytes buffer = c.data;
        huffman.EncodeByte(buffer, static_cast<std::int32_t>(buffer.size()));
        Bytes expected = bytesOf("HE0\r");
        expected.insert(expected.end(), c.data.begin(), c.data.end());
        EXPECT_EQ(buffer, expected) << c.what;
        EXPECT_EQ(huffman.DecodeByte(buffer, static_cast<std::int32_t>(buffer.size())), 0) << c.what;
        EXPECT_EQ(buffer, c.data) << c.what;
    }
}

TEST(HuffmanCodec, EightBitCodesMakeAContainerLongerThanItsData)
{
    const Bytes data = everyValue(3);
    const Bytes packed = HuffmanCodec::pack(data);
    EXPECT_EQ(packed.size(), 1547u);
    EXPECT_EQ(packed[2], '3');
    EXPECT_EQ(roundTrip(data), data);
}

TEST(HuffmanCodec, RoundTripsSkewedAndRandomData)
{
    std::mt19937 random(7);
    Bytes skewed(1 << 20, 'A');
    for (std::size_t i = 0; i < skewed.size(); i += 97)
        skewed[i] = static_cast<std::uint8_t>(random());
    const Bytes packed = HuffmanCodec::pack(skewed);
    EXPECT_EQ(packed[2], '3');
    EXPECT_LT(packed.size(), skewed.size() / 4);
    EXPECT_EQ(roundTrip(skewed), skewed);

    Bytes noise(10 << 20);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    EXPECT_EQ(roundTrip(noise), noise);
}

TEST(HuffmanCodec, LeavesWhatItCannotUnpackUnchanged)
{
    auto changed = [](std::size_t offset, std::uint8_t value) {
        Bytes bytes = abcContainer;
        bytes[offset] = value;
        return bytes;
    };
    const Bytes shortData(abcContainer.begin(), abcContainer.end() - 1);
    Bytes zeroLength = abcContainer;
    zeroLength[5] = 0;
    Bytes noTable = bytesOf("HE3\r");
    noTable.insert(noTable.end(), { 0x00, 0x05, 0x00, 0x00, 0x00 });

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        { "bad magic", changed(0, 'X') },
        { "no carriage return", changed(3, '\n') },
        { "unknown method", changed(2, '2') },
        { "altered check byte", changed(4, 0x61) },
        { "data bits cut off, check byte not matching", shortData },
        { "declared length zero", zeroLength },
        { "negative length", changed(8, 0x80) },
        { "code length zero", changed(12, 0x00) },
        { "symbol table past the end", changed(9, 0x40) },
        { "header cut inside the length", noTable },
        { "too short to identify", bytesOf("HE") },
        // Code bits 1,0 1,1 1 make a = 10, b = 11 and c = 1: the root has no zero child.
        { "path to a missing child", changed(17, 0x1D) },
    };
    for (const auto& c : cases) {
        classHuffman huffman;
        Bytes buffer = c.bytes;
        EXPECT_EQ(huffman.DecodeByte(buffer, static_cast<std::int32_t>(buffer.size())), 0) << c.what;
        EXPECT_EQ(buffer, c.bytes) << c.what;
    }
}

TEST(HuffmanCodec, AcceptsCutDataBitsOnlyWhenTheCheckByteMatches)
{
    // "ccc" has 1-bit codes c = 0 plus d = 1 from the table; cutting the data after
    // its first byte leaves eight c, whose exclusive-or is 0.
    Bytes data(16, 'c');
    data[15] = 'd';
    Bytes packed = HuffmanCodec::pack(data);
    packed.pop_back();
    packed[4] = 0;
    const auto unpacked = HuffmanCodec::unpack(packed);
    EXPECT_EQ(unpacked.status, HuffmanCodec::UnpackStatus::Decoded);
    EXPECT_EQ(unpacked.data, Bytes(8, 'c'));
    EXPECT_EQ(unpacked.declaredLength, 16);
}

TEST(HuffmanCodec, ForgedLengthDoesNotAllocateIt)
{
    Bytes forged = abcContainer;
    forged[5] = 0xFF;
    forged[6] = 0xFF;
    forged[7] = 0xFF;
    forged[8] = 0x7F;
    const auto unpacked = HuffmanCodec::unpack(forged);
    // The one data byte decodes to at most eight bytes before the input ends.
    EXPECT_LE(unpacked.data.capacity(), 8u);
    EXPECT_NE(unpacked.status, HuffmanCodec::UnpackStatus::Decoded);
}

// Unpacking into the caller's memory gives what unpack() gives, asks for room once at most,
// and never for more than the input bounds, whatever the length field says.
TEST(HuffmanCodec, UnpackingIntoGivenRoomMatchesUnpack)
{
    Bytes cut = HuffmanCodec::pack(Bytes(16, 'c'));
    cut.pop_back();
    Bytes forged = abcContainer;
    forged[8] = 0x7F;
    Bytes badMagic = abcContainer;
    badMagic[0] = 'X';
    const Bytes random = [] {
        Bytes bytes(5000);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 % 13 + (i % 97 == 0 ? 200 : 0));
        return bytes;
    }();
    for (const Bytes& container : { abcContainer, HuffmanCodec::pack(random), HuffmanCodec::pack(bytesOf("x")),
             cut, forged, badMagic, bytesOf("HE0\rstored") }) {
        const auto expected = HuffmanCodec::unpack(container);
        Bytes room;
        int asked = 0;
        const auto got = HuffmanCodec::unpackInto(container, [&](std::size_t count) {
            ++asked;
            room.assign(count, 0xEE);
            return room.data();
        });
        EXPECT_EQ(got.status, expected.status);
        EXPECT_EQ(got.declaredLength, expected.declaredLength);
        EXPECT_LE(asked, 1);
        EXPECT_LE(room.size(), container.size() * 8);
        ASSERT_LE(got.size, room.size());
        EXPECT_EQ(Bytes(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(got.size)), expected.data);
    }
}

TEST(HuffmanCodec, StringFormsCarryEveryByte)
{
    classHuffman huffman;
    std::string text;
    for (int value = 0; value < 256; ++value)
        text += std::string(static_cast<std::size_t>(value % 5 + 1), static_cast<char>(value));
    const std::string packed = huffman.EncodeString(text);
    EXPECT_EQ(packed.substr(0, 4), "HE3\r");
    EXPECT_EQ(huffman.DecodeString(packed), text);
    EXPECT_EQ(huffman.DecodeString("not packed"), "not packed");
}

TEST(HuffmanCodec, RaisesChangedRoundedProgress)
{
    classHuffman huffman;
    std::vector<std::int16_t> raised;
    huffman.Progress = [&](std::int16_t percent) { raised.push_back(percent); };
    Bytes buffer(20000);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<std::uint8_t>(i % 3);
    huffman.EncodeByte(buffer, 20000);
    // Counting every 1,000 bytes up to 6.65; the check byte's 7 repeats and is dropped,
    // its 9.5 gives 10; the data bits give 12 and 56.
    EXPECT_EQ(raised, (std::vector<std::int16_t> { 1, 2, 3, 4, 5, 6, 7, 10, 12, 56, 100 }));

    raised.clear();
    huffman.DecodeByte(buffer, static_cast<std::int32_t>(buffer.size()));
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.front(), 89);
    EXPECT_EQ(raised.back(), 100);
}

TEST(HuffmanCodec, UnpackingRaisesProgressAtEveryTenThousandthByte)
{
    // 100,096 bytes with 8-bit codes: a container of 100,875 bytes. The data bits raise
    // p / 100,875 * 89 at input positions p = 10,000, 20,000, ...; the check byte
    // i / 100,096 * 11 + 89 at output indices i = 0, 10,000, ...
    const Bytes data = everyValue(391);
    const Bytes packed = HuffmanCodec::pack(data);
    ASSERT_EQ(packed.size(), 100875u);
    std::vector<std::int16_t> raised;
    const auto unpacked = HuffmanCodec::unpack(packed, [&](std::int16_t percent) { raised.push_back(percent); });
    EXPECT_EQ(unpacked.data, data);
    EXPECT_EQ(raised,
        (std::vector<std::int16_t> {
            9, 18, 26, 35, 44, 53, 62, 71, 79, 88, 89, 90, 91, 92, 93, 94, 96, 97, 98, 99, 100 }));
}

} // namespace
