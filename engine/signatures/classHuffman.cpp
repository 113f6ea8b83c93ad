// Compression class of the engine: buffers, texts and whole files in and out of
// the "HE3" container.
#include "engine/signatures/classHuffman.h"

#include "engine/files/basFile.h"
#include "engine/flags/OvFlags.h"
#include "engine/signatures/HuffmanCodec.h"
#include "engine/signatures/HuffmanError.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <span>

namespace {

// Names of the operations that thrown HuffmanError values carry as their source.
constexpr const char* EncodeFileSource = "clsHuffman.EncodeFile()";
constexpr const char* DecodeFileSource = "clsHuffman.DecodeFile()";

// Clamps the length to the buffer: -5 gives no bytes, and 100 on a 10-byte buffer gives all 10.
std::span<const std::uint8_t> firstBytes(const ByteBuffer& buffer, std::int32_t length)
{
    const auto usable = std::clamp<std::int64_t>(length, 0, static_cast<std::int64_t>(buffer.size()));
    return std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(usable));
}

ByteBuffer readWholeFile(const std::string& path, const char* source)
{
    // A handle of 0 means the open failed.
    const std::int32_t handle = basFile::OpenForRead(path);
    if (handle == 0)
        throw HuffmanError(source, "Source file could not be opened");
    const std::int32_t size = basFile::GetHandleFileSize(handle);
    ByteBuffer bytes;
    if (size > 0)
        basFile::ReadBytes(handle, 1, size, bytes);
    // The handle is closed before any of the throws below.
    basFile::CloseFileHandle(handle);
    // A size of 0 or below reads nothing and is reported as empty.
    if (size <= 0)
        throw HuffmanError(source, "Source file is empty");
    // A read that returns fewer bytes than the size reported is an error, not a short file.
    if (bytes.size() != static_cast<std::size_t>(size))
        throw HuffmanError(source, "Source file could not be read");
    return bytes;
}

// The source was read and closed before, so source and destination may be one file.
void replaceFile(const std::string& path, const ByteBuffer& bytes, const char* source)
{
    // An existing destination is deleted first; if it stays, nothing is written.
    if (basFile::FileExists(path) == OvTrue && basFile::ForceDelete(path) != OvTrue)
        throw HuffmanError(source, "Destination file could not be deleted");
    try {
        basFile::WriteBinary(path, std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception& error) {
        // Write failures are rethrown with this operation's source name.
        throw HuffmanError(source, error.what());
    }
}

std::string toText(const ByteBuffer& bytes) { return std::string(bytes.begin(), bytes.end()); }

ByteBuffer toBytes(const std::string& text) { return ByteBuffer(text.begin(), text.end()); }

} // namespace

void classHuffman::EncodeFile(const std::string& SourceFile, const std::string& DestFile)
{
    if (FileIsReadable(SourceFile) != OvTrue)
        throw HuffmanError(EncodeFileSource, "Source file does not exist");
    ByteBuffer bytes = readWholeFile(SourceFile, EncodeFileSource);
    // The whole buffer is packed; its original bytes are replaced by the container.
    EncodeByte(bytes, static_cast<std::int32_t>(bytes.size()));
    replaceFile(DestFile, bytes, EncodeFileSource);
}

void classHuffman::DecodeFile(const std::string& SourceFile, const std::string& DestFile)
{
    if (FileIsReadable(SourceFile) != OvTrue)
        throw HuffmanError(DecodeFileSource, "Source file does not exist");
    ByteBuffer bytes = readWholeFile(SourceFile, DecodeFileSource);
    // DecodeByte leaves a buffer it cannot unpack unchanged, so those bytes are written as read.
    DecodeByte(bytes, static_cast<std::int32_t>(bytes.size()));
    replaceFile(DestFile, bytes, DecodeFileSource);
}

void classHuffman::EncodeByte(ByteBuffer& ByteArray, std::int32_t ByteLen)
{
    // The buffer is replaced outright, so bytes past ByteLen are dropped.
    ByteArray = HuffmanCodec::pack(firstBytes(ByteArray, ByteLen), Progress);
}

std::string classHuffman::DecodeString(const std::string& Text)
{
    // Each character becomes one byte and back, so any byte value survives the round trip.
    ByteBuffer bytes = toBytes(Text);
    DecodeByte(bytes, static_cast<std::int32_t>(bytes.size()));
    return toText(bytes);
}

std::string classHuffman::EncodeString(const std::string& Text)
{
    ByteBuffer bytes = toBytes(Text);
    EncodeByte(bytes, static_cast<std::int32_t>(bytes.size()));
    return toText(bytes);
}

std::int16_t classHuffman::DecodeByte(ByteBuffer& ByteArray, std::int32_t ByteLen)
{
    const auto container = firstBytes(ByteArray, ByteLen);
    auto unpacked = HuffmanCodec::unpack(container, Progress);
    switch (unpacked.status) {
    case HuffmanCodec::UnpackStatus::Decoded:
        // The unpacked bytes take the buffer's place; the returned OvTrue is the -1 the header
        // promises.
        ByteArray = std::move(unpacked.data);
        return OvTrue;
    case HuffmanCodec::UnpackStatus::Stored: {
        // Only the counted bytes move forward; the buffer loses the four header bytes.
        const std::size_t payload = unpacked.data.size();
        // For a 10-byte buffer with a 6-byte stored payload, bytes 4 to 9 move to 0 to 5 and the
        // buffer shrinks to 6.
        std::memmove(ByteArray.data(), ByteArray.data() + 4, payload);
        ByteArray.resize(ByteArray.size() - 4);
        return OvFalse;
    }
    default:
        // Any other status leaves the buffer untouched.
        return OvFalse;
    }
}

std::int16_t classHuffman::FileIsReadable(const std::string& path)
{
    // A file counts as readable when it exists and its size query does not fail with a negative
    // value.
    return basFile::FileExists(path) == OvTrue && basFile::FileSizeOf(path) >= 0 ? OvTrue : OvFalse;
}
