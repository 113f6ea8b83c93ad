// Packing and unpacking in pieces give the bytes the whole-buffer forms give, whatever
// the pieces' sizes.
#include "engine/signatures/HuffmanCodec.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using HuffmanCodec::Bytes;
using HuffmanCodec::UnpackStatus;

// Walks the data in consecutive pieces of at most pieceSize bytes, the last piece taking the rest
// (10 bytes in pieces of 7 give 7 then 3). The packer sees the same pieces twice: all are counted
// first, then all are coded. The head is taken between the two passes.
Bytes packInPieces(const Bytes& data, std::size_t pieceSize)
{
    HuffmanCodec::StreamPacker packer;
    // A generic lambda taking a callback, so both passes cut identical piece boundaries; on empty
    // data the loop runs zero times and no piece is passed.
    const auto pieces = [&](auto&& use) {
        for (std::size_t at = 0; at < data.size(); at += pieceSize)
            use(std::span(data).subspan(at, std::min(pieceSize, data.size() - at)));
    };
    pieces([&](auto piece) { packer.count(piece); });
    // The head opens the output; code appends each coded piece to it, and finish closes it.
    Bytes out = packer.head();
    pieces([&](auto piece) { packer.code(piece, out); });
    packer.finish(out);
    return out;
}

// Outcome of a streamed unpack: the status that finish returns and every byte written out along
// the way.
struct Streamed {
    UnpackStatus status;
    Bytes data;
};

// The status is read only from finish, so a container that breaks off inside any fed piece is
// judged once all pieces are in.
Streamed unpackInPieces(const Bytes& container, std::size_t pieceSize)
{
    HuffmanCodec::StreamUnpacker unpacker;
    Streamed streamed;
    for (std::size_t at = 0; at < container.size(); at += pieceSize)
        unpacker.feed(std::span(container).subspan(at, std::min(pieceSize, container.size() - at)), streamed.data);
    streamed.status = unpacker.finish(streamed.data);
    return streamed;
}

Bytes sample(const char* kind)
{
    // The fixed seed 7 makes the skewed and random samples identical on every run, so a failure
    // repeats.
    std::mt19937 random(7);
    Bytes data;
    // A kind that matches no branch, such as "empty", leaves data empty.
    const std::string name = kind;
    // For "skewed", random() % 1000 / 3 spans 0 to 333 and is capped at 255, so draws from 765 to
    // 999 all become 255. That is about 23.5% of the bytes, against 0.3% for each other value.
    if (name == "three bytes")
        data = { 'a', 'b', 'c' };
    else if (name == "one value")
        data.assign(5000, 'a');
    else if (name == "every value thrice")
        for (int round = 0; round < 3; ++round)
            for (int value = 0; value < 256; ++value)
                data.push_back(static_cast<std::uint8_t>(value));
    else if (name == "skewed")
        for (int i = 0; i < 200000; ++i)
            data.push_back(static_cast<std::uint8_t>(std::min<std::uint32_t>(255, random() % 1000 / 3)));
    else if (name == "random")
        for (int i = 0; i < 100000; ++i)
            data.push_back(static_cast<std::uint8_t>(random()));
    return data;
}

// 65536 exceeds every sample but the skewed and random ones, so the smaller samples go through in
// one piece, while pieces of 1 and 7 cut every sample finely.
TEST(HuffmanStream, PiecesGiveTheBytesOfTheWholeBuffer)
{
    for (const char* kind : { "empty", "three bytes", "one value", "every value thrice", "skewed", "random" }) {
        const Bytes data = sample(kind);
        const Bytes whole = HuffmanCodec::pack(data);
        for (const std::size_t pieceSize : { std::size_t { 1 }, std::size_t { 7 }, std::size_t { 65536 } }) {
            SCOPED_TRACE(std::string(kind) + ", pieces of " + std::to_string(pieceSize));
            EXPECT_EQ(packInPieces(data, pieceSize), whole);
            const auto streamed = unpackInPieces(whole, pieceSize);
            // The expected status follows the container's own byte 2: '3' requires Decoded and any
            // other value Stored.
            EXPECT_EQ(streamed.status, whole[2] == '3' ? UnpackStatus::Decoded : UnpackStatus::Stored);
            EXPECT_EQ(streamed.data, data);
        }
    }
}

// Each damaged container is derived from one good container and fed in pieces of 5.
TEST(HuffmanStream, WhatIsNoWholeContainerIsToldApart)
{
    Bytes good = HuffmanCodec::pack(sample("skewed"));
    // The damage below assumes the '3' form of container, so a different form stops the test here.
    ASSERT_EQ(good[2], '3');
    Bytes badCheck = good;
    // Flipping the low bit of byte 4 must be caught as ChecksumMismatch.
    badCheck[4] ^= 0x01;
    // Losing the last 10 bytes, or keeping only the first 9, both count as Malformed.
    const Bytes cut(good.begin(), good.end() - 10);
    const Bytes headOnly(good.begin(), good.begin() + 9);
    Bytes zero = good;
    // Zeroing bytes 5 to 8 gives ZeroLength.
    std::fill(zero.begin() + 5, zero.begin() + 9, 0);
    const Bytes raw = { 'M', 'Z', 0x90 };
    const struct {
        const char* what;
        Bytes container;
        UnpackStatus status;
    } cases[] = {
        { "check byte", badCheck, UnpackStatus::ChecksumMismatch },
        { "cut short", cut, UnpackStatus::Malformed },
        { "ends in its head", headOnly, UnpackStatus::Malformed },
        { "declares no data", zero, UnpackStatus::ZeroLength },
        { "no container", raw, UnpackStatus::NotAContainer },
    };
    for (const auto& c : cases) {
        const auto streamed = unpackInPieces(c.container, 5);
        EXPECT_EQ(streamed.status, c.status) << c.what;
    }
    // Fed one byte at a time, bytes that are no container must still come out exactly as they went
    // in.
    EXPECT_EQ(unpackInPieces(raw, 1).data, raw) << "bytes that are no container come out as they are";
}

} // namespace
