// Path and text helpers: backslashes, NUL-cut buffers, time texts and stored letter case.
#include "engine/files/basLain.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

// AddBackslash appends one only when it is missing, even to an empty string. TrimAtNull keeps the
// text before the first NUL and gives an empty string when there is none.
TEST(BasLain, AddBackslashAndTrimAtNull)
{
    EXPECT_EQ(basLain::AddBackslash("C:"), "C:\\");
    EXPECT_EQ(basLain::AddBackslash("C:\\"), "C:\\");
    EXPECT_EQ(basLain::AddBackslash(""), "\\");
    EXPECT_EQ(basLain::TrimAtNull(std::string("C:\\Docs\0\0\0", 10)), "C:\\Docs");
    EXPECT_EQ(basLain::TrimAtNull(std::string("\0abc", 4)), "");
    EXPECT_EQ(basLain::TrimAtNull("no nul at all"), "");
}

// Both formats pad each part to two digits and let the leading part grow past 99. FormatElapsed
// drops milliseconds: 3,723,000 ms is 3,723 s, that is 1 h, 2 min and 3 s, so "01:02:03".
TEST(BasLain, TimeTexts)
{
    const struct {
        std::int32_t seconds;
        const char* text;
    } minSec[] = { { 0, "00:00" }, { 59, "00:59" }, { 61, "01:01" }, { 6000, "100:00" }, { -1, "-01:59" } };
    for (const auto& c : minSec)
        EXPECT_EQ(basLain::FormatMinSec(c.seconds), c.text) << c.seconds;

    const struct {
        std::int32_t milliseconds;
        const char* text;
    } elapsed[] = {
        { 0, "00:00:00" },
        { 999, "00:00:00" },
        { 61'500, "00:01:01" },
        { 3'599'999, "00:59:59" },
        { 3'600'000, "01:00:00" },
        { 3'723'000, "01:02:03" },
        { 360'000'000, "100:00:00" },
    };
    for (const auto& c : elapsed)
        EXPECT_EQ(basLain::FormatElapsed(c.milliseconds), c.text) << c.milliseconds;
}

// With C: mapped to the host root, a known folder code comes back as a C: path with no trailing
// backslash, and an unknown code gives an empty string. The Windows folder ends in a backslash.
TEST(BasLain, SpecialFoldersComeWithoutATrailingBackslashAndTheWindowsFolderWithOne)
{
    ovtest::SandboxDrive sandbox;
    sandbox.use(platform::DriveTable::fromText("C: / fixed"));
    EXPECT_EQ(basLain::GetSpecialFolder(0x26), "C:\\opt");
    EXPECT_EQ(basLain::GetSpecialFolder(0x99), "");
    EXPECT_EQ(basLain::GetWindowsFolder(), "C:\\usr\\");
}

// GetLongPath restores each stored component's letter case and leaves the drive letter as given.
// From the first missing component on, the given text is kept, and a trailing backslash survives.
TEST(BasLain, GetLongPathRestoresTheStoredLetterCase)
{
    ovtest::SandboxDrive sandbox;
    sandbox.folder().write("Program Files/Orvalis/Setting.ini", "x");
    EXPECT_EQ(
        basLain::GetLongPath("C:\\PROGRAM FILES\\orvalis\\SETTING.INI"), "C:\\Program Files\\Orvalis\\Setting.ini");
    EXPECT_EQ(basLain::GetLongPath("c:\\program files\\Missing\\x"), "c:\\Program Files\\Missing\\x");
    EXPECT_EQ(basLain::GetLongPath("C:\\program files\\"), "C:\\Program Files\\");
    EXPECT_EQ(basLain::GetLongPath("C:\\"), "C:\\");
}
