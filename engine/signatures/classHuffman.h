#pragma once
// Compression class of the engine: packs byte buffers, texts and whole files into
// the "HE3" container and unpacks them again.
#include "engine/files/classFile.h"

#include <cstdint>
#include <functional>
#include <string>

class classHuffman {
public:
    // Raised with percentages while coding; nothing in the program listens yet.
    std::function<void(std::int16_t)> Progress;

    // Both file operations throw HuffmanError: a source that is missing, empty or
    // unreadable, or a destination that cannot be replaced or written.
    void EncodeFile(const std::string& SourceFile, const std::string& DestFile);
    // Writes the bytes that were read when they are no container it can unpack.
    void DecodeFile(const std::string& SourceFile, const std::string& DestFile);

    // Replaces the first ByteLen bytes of the buffer with their container.
    void EncodeByte(ByteBuffer& ByteArray, std::int32_t ByteLen);
    std::string DecodeString(const std::string& Text);
    std::string EncodeString(const std::string& Text);
    // -1 when an "HE3" container was unpacked; 0 otherwise, also for the stored form.
    // Never throws: a buffer it cannot unpack stays as it was.
    std::int16_t DecodeByte(ByteBuffer& ByteArray, std::int32_t ByteLen);

private:
    static std::int16_t FileIsReadable(const std::string& path);
};
