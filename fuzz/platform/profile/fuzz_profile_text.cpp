// Fuzz target: any bytes as a settings file, with a section, key and value split off its
// end at NUL bytes. Reading must not fail, and a value written must read back as the
// same line alone would.
#include "platform/ProfileText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    for (auto& part : parts) {
        const auto cut = rest.rfind('\0');
        if (cut == std::string_view::npos)
            break;
        part = rest.substr(cut + 1);
        rest = rest.substr(0, cut);
    }
    const auto [value, key, section] = parts;
    (void)platform::ProfileText::Value(rest, section, key);
    const auto written = platform::ProfileText::WithValue(rest, section, key, value);
    if (!written)
        return 0;
    const auto alone = platform::ProfileText::WithValue({}, section, key, value);
    if (!alone || platform::ProfileText::Value(*written, section, key) != platform::ProfileText::Value(*alone, section, key))
        std::abort();
    return 0;
}
