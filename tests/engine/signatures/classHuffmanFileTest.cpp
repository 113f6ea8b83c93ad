// Tests of the compression class's two file operations.
#include "engine/signatures/HuffmanError.h"
#include "engine/signatures/classHuffman.h"
#include "tests/engine/signatures/WindowsPath.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Reads the whole file as bytes. A missing file gives an empty string, since the stream fails to
// open and both iterators are at end.
std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::string sample = "the quick brown fox jumps over the lazy dog, the quick brown fox";

// Source and destination are the same path, so the file is rewritten in place. The encoded file
// must begin "HE3\r" and equal EncodeString of the text, and decoding in place must then restore
// the text.
TEST(classHuffmanFile, EncodesAndDecodesAFileInPlace)
{
    ovtest::TempFolder folder;
    const auto file = folder.write("data.bin", sample);
    const std::string path = sigtest::windowsPath(file);
    classHuffman huffman;

    huffman.EncodeFile(path, path);
    const std::string packed = contentOf(file);
    EXPECT_EQ(packed.substr(0, 4), "HE3\r");
    EXPECT_EQ(packed, huffman.EncodeString(sample));

    huffman.DecodeFile(path, path);
    EXPECT_EQ(contentOf(file), sample);
}

// The 4096-byte destination is longer than the encoded result, so any leftover old bytes after it
// would break the equality.
TEST(classHuffmanFile, ReplacesALongerDestinationWhole)
{
    ovtest::TempFolder folder;
    const auto source = folder.write("source.bin", sample);
    const auto dest = folder.write("dest.bin", std::string(4096, 'x'));
    classHuffman huffman;
    huffman.EncodeFile(sigtest::windowsPath(source), sigtest::windowsPath(dest));
    EXPECT_EQ(contentOf(dest), huffman.EncodeString(sample));
}

// Flipping bit 0 of byte 4 leaves a container DecodeFile cannot unpack. It must then copy those
// bytes to the destination unchanged rather than throw.
TEST(classHuffmanFile, DecodeWritesBytesItCannotUnpackUnchanged)
{
    ovtest::TempFolder folder;
    std::string damaged = classHuffman().EncodeString(sample);
    damaged[4] ^= 0x01;
    const auto source = folder.write("damaged.bin", damaged);
    const auto dest = folder.path() / "out.bin";
    classHuffman().DecodeFile(sigtest::windowsPath(source), sigtest::windowsPath(dest));
    EXPECT_EQ(contentOf(dest), damaged);
}

// A missing source, a folder given as source, and an empty file must each make EncodeFile throw
// before the destination exists. DecodeFile with a missing source must throw with its own method
// name.
TEST(classHuffmanFile, RaisesForASourceItCannotUse)
{
    ovtest::TempFolder folder;
    const auto empty = folder.write("empty.bin", std::string());
    const auto dest = folder.path() / "dest.bin";
    struct Case {
        std::filesystem::path source;
        const char* description;
    };
    const Case cases[] = {
        { folder.path() / "missing.bin", "Source file does not exist" },
        { folder.path(), "Source file does not exist" },
        { empty, "Source file is empty" },
    };
    for (const auto& c : cases) {
        try {
            classHuffman().EncodeFile(sigtest::windowsPath(c.source), sigtest::windowsPath(dest));
            ADD_FAILURE() << c.source << " raised nothing";
        } catch (const HuffmanError& error) {
            // 0x80040000 read as a signed 32-bit value is -2147221504.
            EXPECT_EQ(error.number(), static_cast<std::int32_t>(0x80040000u));
            EXPECT_EQ(error.source(), "clsHuffman.EncodeFile()");
            EXPECT_EQ(error.description(), c.description);
        }
        EXPECT_FALSE(std::filesystem::exists(dest)) << c.source;
    }
    try {
        classHuffman().DecodeFile(sigtest::windowsPath(folder.path() / "missing.bin"), sigtest::windowsPath(dest));
        ADD_FAILURE() << "DecodeFile raised nothing";
    } catch (const HuffmanError& error) {
        EXPECT_EQ(error.source(), "clsHuffman.DecodeFile()");
        EXPECT_EQ(error.description(), "Source file does not exist");
    }
}

// A destination inside a folder that does not exist must throw, and the source must be left as it
// was.
TEST(classHuffmanFile, RaisesWhenTheDestinationCannotBeWritten)
{
    ovtest::TempFolder folder;
    const auto source = folder.write("source.bin", sample);
    const auto dest = folder.path() / "no such folder" / "dest.bin";
    EXPECT_THROW(classHuffman().EncodeFile(sigtest::windowsPath(source), sigtest::windowsPath(dest)), HuffmanError);
    EXPECT_EQ(contentOf(source), sample);
}

} // namespace
