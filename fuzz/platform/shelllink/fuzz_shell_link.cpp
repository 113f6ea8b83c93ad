// Fuzz target: the shell-link reader over arbitrary bytes.
#include "platform/shelllink/ShellLink.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)platform::ParseShellLink(std::span<const std::uint8_t>(data, size));
    return 0;
}
