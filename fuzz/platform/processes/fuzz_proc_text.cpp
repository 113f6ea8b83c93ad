// Fuzz target: the readers of a process's "stat" text, of each line of its "maps", and of
// the mount table in its "mountinfo".
#include "platform/ProcText.h"
#include "platform/PseudoFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)platform::ParseProcStat(text);
    (void)platform::MountedTypeOf(text, 0, 0);
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        (void)platform::ParseProcMapping(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return 0;
}
