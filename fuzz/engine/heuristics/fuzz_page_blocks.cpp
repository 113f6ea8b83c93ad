// Fuzz target: the one-pass search of a web page's script block and mail opener, fed in
// pieces of a size the first byte picks, must find what it finds in the page fed whole.
#include "engine/heuristics/basScriptPageBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Found {
    std::optional<std::string> script;
    bool mailOpener;
    bool operator==(const Found&) const = default;
};

Found search(std::string_view page, std::size_t piece)
{
    basScript::PageBlockFinder finder;
    for (std::size_t at = 0; at < page.size() && !finder.settled(); at += piece)
        finder.feed(page.substr(at, piece));
    finder.finish();
    return { finder.scriptWindow(), finder.mailOpenerFound() };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t piece = data[0] % 64 + 1;
    if (!(search(page, piece) == search(page, page.size() + 1)))
        std::abort();
    return 0;
}
