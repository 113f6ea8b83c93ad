// Fuzz target: any bytes as a settings file. Reading in two pieces cut anywhere must give
// what reading at once gives, and every value read must be one digit.
#include "shell/config/SettingsText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto whole = SettingsText::Parse(text);
    SettingsText::Reader reader;
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    reader.feed(text.substr(0, cut));
    reader.feed(text.substr(cut));
    if (reader.finish() != whole)
        std::abort();
    for (const auto& value : whole) {
        if (value && *value > 9)
            std::abort();
    }
    return 0;
}
