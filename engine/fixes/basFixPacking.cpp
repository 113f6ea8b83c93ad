// The fix module's quarantine-folder and whole-file packing routines.
#include "engine/files/basFile.h"
#include "engine/fixes/basFix.h"
#include "engine/signatures/classHuffman.h"
#include "platform/FileSystem.h"

namespace basFix {

bool CreateQuarantineFolder(const std::string& quarantineFolder)
{
    basFile::CreateFolder(quarantineFolder);
    // The answer comes from the directory test made after the create call, not from the create
    // call itself.
    return platform::IsDirectory(quarantineFolder);
}

void HuffmanEncodeFile(const std::string& source, const std::string& destination)
{
    // A temporary classHuffman object is made for each call and discarded when the encode returns.
    classHuffman().EncodeFile(source, destination);
}

void HuffmanDecodeFile(const std::string& source, const std::string& destination)
{
    // Same pattern as the encoder: one temporary classHuffman object per call.
    classHuffman().DecodeFile(source, destination);
}

} // namespace basFix
