// Fuzz target: any bytes as a registry hive file. Parsing must not fail, and what it
// read must come back the same after being written out and read again.
#include "platform/registry/HiveFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto hive = platform::HiveFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto text = hive.format();
    if (platform::HiveFile::parse(text).format() != text)
        std::abort();
    return 0;
}
