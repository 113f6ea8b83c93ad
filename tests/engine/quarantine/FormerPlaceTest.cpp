// The folder and name a quarantined file goes back to, read from its former path in
// either form.
#include "engine/quarantine/basQuarantine.h"

#include <gtest/gtest.h>

namespace {

TEST(FormerPlace, CutsAtTheLastSeparatorOfItsForm)
{
    struct Case {
        const char* former;
        std::optional<std::pair<std::string, std::string>> place;
    };
    const Case cases[] = {
        { "C:\\a\\x.exe", std::pair { "C:\\a", "x.exe" } },
        // A drive root keeps its separator.
        { "C:\\x.exe", std::pair { "C:\\", "x.exe" } },
        { "C:\\a/b", std::pair { "C:\\", "a/b" } },
        { "/home/me/x.exe", std::pair { "/home/me", "x.exe" } },
        { "/x.exe", std::pair { "/", "x.exe" } },
        // Names of a Linux path may hold backslashes.
        { "/home/a\\b", std::pair { "/home", "a\\b" } },
        // No name, or no folder: no place.
        { "C:\\a\\", std::nullopt },
        { "/home/", std::nullopt },
        { "x.exe", std::nullopt },
    };
    for (const Case& c : cases) {
        const auto place = basQuarantine::FormerPlaceOf(c.former);
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.former;
        if (place) {
            EXPECT_EQ(place->folder, c.place->first) << c.former;
            EXPECT_EQ(place->name, c.place->second) << c.former;
        }
    }
}

} // namespace
