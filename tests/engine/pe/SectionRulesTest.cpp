// Section-table heuristic, fixed-offset windows, last-section rules and the Tanatos grade.
#include "engine/pe/SpanImageBytes.h"
#include "engine/pe/basPEHeaderHeur.h"
#include "engine/pe/basVirus.h"
#include "tests/engine/pe/ImageCheck.h"
#include "tests/support/PeImageBuilder.h"

#include <gtest/gtest.h>

namespace {

using ovtest::HexBytes;
using ovtest::PeImageBuilder;

// Pads a section name with NULs to eight bytes, so each name reaches the check as a fixed-width
// field and not as a shorter C string.
std::string Padded(const char* name) { return std::string(name).append(8 - std::string(name).size(), '\0'); }

// Most rows come in pairs: one where a rule holds, then a neighbour that changes a single field so
// that it no longer does. The last row matches no rule and gives the empty text.
TEST(CheckLastSection, AppliesTheFirstRuleThatHolds)
{
    // Characteristics and the section count are kept as hex and decimal text, because
    // SectionValues and CheckLastSection take them that way, not as numbers.
    struct Case {
        const char* name;
        const char* chars;
        const char* prevName;
        const char* prevChars;
        const char* count;
        const char* expected;
    };
    const Case cases[] = {
        { ".data", "E0000020", ".text", "60000020", "3", "Win32/Sality" },
        { ".DAT", "E0000020", ".text", "60000020", "3", "Win32/Sality" },
        { ".data", "E0000021", ".text", "60000020", "3", "" },
        { "data", "40000040", "code", "40000040", "2", "Win32/Mabezat" },
        { "data", "40000040", ".code", "40000040", "2", "" }, // previous name begins with "."
        { "data", "40000040", "code", "C0000040", "2", "" }, // previous characteristics differ
        { "data", "40000040", "", "40000040", "2", "Win32/Mabezat" }, // no previous name at all
        { "TEXT", "E0000020", ".rdata", "40000040", "3", "Win32/Ramnit.G" }, // lower-cased first
        { "TEXT", "E0000020", ".rdata", "40000040", "1", "" },
        { "evil", "E0000060", ".data", "C0000060", "3", "Win32/Virut" },
        { "evil", "E0000060", ".DATA", "C0000060", "3", "" }, // the previous name is not lower-cased
        { "evil", "E0000060", ".rsrc", "C0000040", "3", "" }, // previous characteristics end in 40
        { ".evil", "E0000060", ".data", "C0000060", "3", "" }, // the name begins with "."
        { ".rsrc", "E0000060", ".text", "60000020", "3", "Win32/Virut" },
        { ".rsrc", "E0000060", "", "", "1", "Win32/Virut" },
        { ".idata", "E00000E0", ".text", "60000020", "3", "Win32/Troxa.B" },
        { ".idata", "C00000E0", ".text", "60000020", "3", "" },
        { ".reloc", "42000040", ".rsrc", "40000040", "4", "" },
    };
    for (const Case& c : cases) {
        SectionValues values;
        // An empty previous name stays empty rather than eight NULs; this is the
        // no-previous-section case. The ".rsrc" row with count 1 and the "data" row both still
        // match with it.
        values.PrevSectionName = c.prevName[0] ? Padded(c.prevName) : "";
        values.PrevSectionChars = c.prevChars;
        values.SectionCount = c.count;
        EXPECT_EQ(basPEHeaderHeur::CheckLastSection(values, c.chars, Padded(c.name)), c.expected)
            << c.name << " " << c.chars << " after " << c.prevName << " " << c.prevChars;
    }
}

struct WindowCase {
    std::uint32_t offset; // 0-based place of the bytes
    const char* bytes;
    const char* expected;
};

class FixedOffsetWindow : public testing::TestWithParam<WindowCase> { };

// Each string at the last place its window holds it, and one byte further.
TEST_P(FixedOffsetWindow, FindsTheStringOnlyInsideItsWindow)
{
    // The 1200 zero bytes reach past every window: the furthest string, Vitro's at 1028, ends at
    // 1036. So a miss can only come from the place, not from a short file.
    const WindowCase& c = GetParam();
    std::vector<std::uint8_t> file(1200, 0);
    const auto bytes = HexBytes(c.bytes);
    std::copy(bytes.begin(), bytes.end(), file.begin() + c.offset);
    EXPECT_EQ(basVirus::CheckFixedOffsets(SpanImageBytes(file)), c.expected);
}

// Each string sits at the edge of its window, then one byte outside it. Some windows are left by
// moving up (Alman.B 66 to 67), others by moving down (Oliga 69 to 68, Ramnit.G.Dll 175 to 174).
// In the last row, Sysyer's bytes lie at 175 and Vitro.C's at 179, both inside their windows, so
// the earlier Sysyer step names it.
INSTANTIATE_TEST_SUITE_P(Steps, FixedOffsetWindow,
    testing::Values(WindowCase { 66, "A8 B6 C1 58", "Win32/Alman.B" }, WindowCase { 67, "A8 B6 C1 58", "" },
        WindowCase { 69, "0B 44 92 52 69 63 68 5F 0B 44", "Win32/Oliga" },
        WindowCase { 68, "0B 44 92 52 69 63 68 5F 0B 44", "" },
        WindowCase { 234, "0C 44 92 52 69 63 68 DF 0C 44 92", "Win32/Oliga" },
        WindowCase { 235, "0C 44 92 52 69 63 68 DF 0C 44 92", "" }, WindowCase { 379, "0C 28 DA 49", "Win32/Sysyer" },
        WindowCase { 380, "0C 28 DA 49", "" }, WindowCase { 1027, "E0 68 74 6E 72 6E 6F 67", "Win32/Vitro" },
        WindowCase { 1028, "E0 68 74 6E 72 6E 6F 67", "" },
        WindowCase { 359, "D2 1D 40 D2 E6 BF 5C D2 52 69 63 68 E7 BF 5C D2", "Win32/Ramnit.L" },
        WindowCase { 360, "D2 1D 40 D2 E6 BF 5C D2 52 69 63 68 E7 BF 5C D2", "" },
        WindowCase { 357, "AF 45 49 35 10 9C 82 DE 18 04 0F F9 12 57 E7 91 CF 08", "Win32/Alman.L" },
        WindowCase { 358, "AF 45 49 35 10 9C 82 DE 18 04 0F F9 12 57 E7 91 CF 08", "" },
        WindowCase { 339,
            "B5 ED A7 B6 FD 14 DA FF D7 D0 FE FF FF B7 68 FE FF FF FF FF FF EF A1 F9 FF FF FF FF FF FF FF FF FF FF FF "
            "FF",
            "Almanhe.C" },
        WindowCase { 340,
            "B5 ED A7 B6 FD 14 DA FF D7 D0 FE FF FF B7 68 FE FF FF FF FF FF EF A1 F9 FF FF FF FF FF FF FF FF FF FF FF "
            "FF",
            "" },
        WindowCase { 369, "EC 21 EA 3A 69 D2", "Win32/Ramnit.Shortcut" }, WindowCase { 370, "EC 21 EA 3A 69 D2", "" },
        WindowCase { 175, "AE AE 23 C1 F3 E0", "Win32/Ramnit.G.Dll" }, WindowCase { 174, "AE AE 23 C1 F3 E0", "" },
        WindowCase { 371, "D1 7F DC 49", "Win32/Vitro.C" }, WindowCase { 372, "D1 7F DC 49", "" },
        WindowCase { 369, "48 F3 AB C3 68 F4", "Virut-CE" }, WindowCase { 370, "48 F3 AB C3 68 F4", "" },
        // The first step that finds its string names the file.
        WindowCase { 175, "0C 28 DA 49 D1 7F DC 49", "Win32/Sysyer" }));

// At 300 bytes, the window that holds Vitro.C at 175 is still read, cut at the file's end rather
// than dropped.
TEST(CheckFixedOffsets, ShortFilesReadShortenedWindowsOrNone)
{
    std::vector<std::uint8_t> file(300, 0);
    const auto vitro = HexBytes("D1 7F DC 49");
    std::copy(vitro.begin(), vitro.end(), file.begin() + 175);
    EXPECT_EQ(basVirus::CheckFixedOffsets(SpanImageBytes(file)), "Win32/Vitro.C");

    // Every window is longer than 60 bytes, so none can be read.
    std::vector<std::uint8_t> tiny(60, 0);
    // The string sits at 10, well inside the file, yet no window fits in 60 bytes, so nothing is
    // read at all.
    const auto alman = HexBytes("A8 B6 C1 58");
    std::copy(alman.begin(), alman.end(), tiny.begin() + 10);
    EXPECT_EQ(basVirus::CheckFixedOffsets(SpanImageBytes(tiny)), "");
}

// AlmanA and AlmanB are 39 bytes each; 39 is the length subtracted when a test puts one at the
// last place its window holds it.
const std::vector<std::uint8_t> AlmanA
    = HexBytes("B5 ED A7 B6 FD 14 DA FF D7 D0 FE FF FF B7 68 FE FF FF FF FF FF EF A1 "
               "F9 FF FF FF FF FF FF FF FF FF FF FF FF 1E 80");
const std::vector<std::uint8_t> AlmanB
    = HexBytes("34 78 DB 20 33 35 10 89 FA 50 43 A7 E3 E0 6E 86 A1 FA 74 01 82 74 28 "
               "5A 8A 10 F0 A0 D0 F8 1C C8 D4 AF E9 FA B2 2F 81");
// File offset 65536 of the last section's raw data, far enough in that a window starting 36865
// bytes before the data's end can still lie inside the file.
constexpr std::uint32_t LastData = 0x10000;

// Entry code in .text, and a last section "last" of rawSize bytes at LastData.
PeImageBuilder LastSectionImage(std::uint8_t entryByte, std::uint32_t rawSize, std::uint32_t characteristics)
{
    // The file ends exactly at the section's declared end, LastData + rawSize. The builder is
    // returned by value, so each call's patches stay in its own image.
    PeImageBuilder image;
    image.entryCode({ entryByte, 0x90 })
        .addSection({ .Name = "last",
            .VirtualAddress = 0x20000,
            .SizeOfRawData = rawSize,
            .PointerToRawData = LastData,
            .Characteristics = characteristics })
        .fileSize(LastData + rawSize);
    return image;
}

// Each check gets a freshly loaded state, so nothing from an earlier check carries into the next.
// The empty text also means the header test let no check run.
std::string Check(const PeImageBuilder& image)
{
    PeState state = ovtest::LoadedPeState();
    return ovtest::CheckImage(state, image.build());
}

TEST(LastSectionRules, AlmanWindowStarts36865BytesBeforeTheEndOfTheData)
{
    // 65536 + 36000 - 36865 = 64671, which lies 865 bytes before the section's data.
    constexpr std::uint32_t windowStart = LastData + 36'000 - 36'865; // 865 bytes before the data
    EXPECT_EQ(Check(LastSectionImage(0x90, 36'000, 0x40000040).patch(windowStart, AlmanA)), "Win32/Alman.A");
    // 64671 + 12000 - 39 is the last place a 39-byte string fits in a 12000-byte window starting
    // at windowStart.
    EXPECT_EQ(
        Check(LastSectionImage(0x90, 36'000, 0x40000040).patch(windowStart + 12'000 - 39, AlmanB)), "Win32/Alman.B");
    // One byte before the window's first byte and, on the next line, one byte past its last fit:
    // both must miss.
    EXPECT_EQ(Check(LastSectionImage(0x90, 36'000, 0x40000040).patch(windowStart - 1, AlmanA)), "");
    EXPECT_EQ(Check(LastSectionImage(0x90, 36'000, 0x40000040).patch(windowStart + 12'000 - 38, AlmanB)), "");
    // A section one byte smaller gets no Alman check, though its window would hold the string.
    EXPECT_EQ(Check(LastSectionImage(0x90, 35'999, 0x40000040).patch(windowStart + 10, AlmanA)), "");
}

TEST(LastSectionRules, TanatosNeedsTheLoadThenTheXorInAnExecutableLastSection)
{
    const auto load = HexBytes("8A 44 05 00");
    const auto xorPair = HexBytes("30 07");
    // The entry byte 60 and characteristics 60000020 open the Tanatos search. The load sits at
    // bytes 8 to 11 of the section's data.
    const PeImageBuilder tanatos = LastSectionImage(0x60, 4'000, 0x60000020).patch(LastData + 8, load);
    // The pair starts 1000 bytes after the load ends at 12. Each PeImageBuilder(tanatos) copy
    // takes its own patch, so the three checks below do not build on one another.
    EXPECT_EQ(Check(PeImageBuilder(tanatos).patch(LastData + 1'012, xorPair)), "Win32/Tanatos.M");
    // The pair right behind the load counts, a pair before it does not.
    EXPECT_EQ(Check(PeImageBuilder(tanatos).patch(LastData + 12, xorPair)), "Win32/Tanatos.M");
    // At 4 the pair ends before the load at 8 begins, and so does not count.
    EXPECT_EQ(Check(PeImageBuilder(tanatos).patch(LastData + 4, xorPair)), "");
    // The entry byte must be 60, and the last section executable.
    EXPECT_EQ(
        Check(LastSectionImage(0x61, 4'000, 0x60000020).patch(LastData + 8, load).patch(LastData + 900, xorPair)), "");
    EXPECT_EQ(
        Check(LastSectionImage(0x60, 4'000, 0x40000040).patch(LastData + 8, load).patch(LastData + 900, xorPair)), "");
}

TEST(LastSectionRules, TanatosComesBeforeAlman)
{
    constexpr std::uint32_t windowStart = LastData + 36'000 - 36'865;
    // Both patterns are in one image: AlmanA at the window's start, and the load followed at once
    // by the pair at LastData + 100. The Tanatos name alone is reported.
    const auto image = LastSectionImage(0x60, 36'000, 0x60000020)
                           .patch(windowStart, AlmanA)
                           .patch(LastData + 100, HexBytes("8A 44 05 00 30 07"));
    EXPECT_EQ(Check(image), "Win32/Tanatos.M");
}

TEST(LastSectionRules, DataCutShortAfterAFailedTanatosSearchEndsTheCheck)
{
    constexpr std::uint32_t windowStart = LastData + 36'000 - 36'865;
    // The file ends 100 bytes before the section's declared end.
    auto cut = [&](std::uint8_t entryByte) {
        // The file ends at 65536 + 35900, 100 bytes short of the declared section end. The Alman
        // window, 64671 to 76671, still lies wholly inside.
        return LastSectionImage(entryByte, 36'000, 0x60000020).patch(windowStart, AlmanA).fileSize(LastData + 35'900);
    };
    // With entry byte 60 the Tanatos search runs and finds no load. Its read runs into the cut,
    // and the check ends with no name, although the Alman window holds AlmanA.
    EXPECT_EQ(Check(cut(0x60)), "");
    // Without the Tanatos search the Alman window, which the file still holds, is read.
    EXPECT_EQ(Check(cut(0x90)), "Win32/Alman.A");
}

TEST(TanatosSuspectLevel, GradesByNamesAndSizes)
{
    // The ".xtext\0" literal ends at its NUL as a C string, so it is the same name as ".xtext".
    struct Case {
        const char* first;
        const char* last;
        std::uint32_t raw;
        std::uint32_t virtualSize;
        const char* level;
    };
    // ".text" and ".xtext": the last name without its first character equals the first.
    const Case cases[] = {
        { ".text", ".xtext\0", 10'000, 10'000, "" },
        { ".text", ".xtext", 10'001, 10'001, "40% Suspect Tanatos" },
        { ".text", ".xtext", 20'001, 20'001, "50% Suspect Tanatos" },
        { ".text", ".xtext", 60'000, 60'000, "50% Suspect Tanatos" },
        { ".text", ".xtext", 60'001, 60'001, "70% Suspect Tanatos" },
        { ".text", ".data", 20'000, 1, "" },
        { ".text", ".data", 20'001, 1, "40% Suspect Tanatos" },
        { ".text", ".data", 10'001, 10'001, "40% Suspect Tanatos" }, // sizes equal only
        { ".text", ".xtext", 10'000, 1, "" }, // names only
        { ".text", ".xtext", 60'001, 1, "50% Suspect Tanatos" },
    };
    // With matching names and equal sizes, the rows step through 10000 (none), 10001 (40%), 20001
    // and 60000 (50%), and 60001 (70%). With only one condition met, 10001 or 20001 gives 40%, and
    // 60001 gives 50%.
    for (const Case& c : cases) {
        EXPECT_EQ(basVirus::TanatosSuspectLevel(c.first, c.last, c.raw, c.virtualSize), c.level)
            << c.first << " " << c.last << " " << c.raw;
    }
    // Names are cut at their first NUL.
    EXPECT_EQ(basVirus::TanatosSuspectLevel(std::string(".text\0zz", 8), std::string(".xtext\0q", 8), 60'001, 60'001),
        "70% Suspect Tanatos");
}

// StripLeadingDot changes its argument in place and returns it; a name without a dot is left as it
// is. Contains looks for its first argument in its second, matching case exactly, and answers with
// OvTrue or OvFalse.
TEST(NameHelpers, StripTrimAndContain)
{
    std::string name = ".rsrc";
    EXPECT_EQ(basVirus::StripLeadingDot(name), "rsrc");
    EXPECT_EQ(name, "rsrc");
    EXPECT_EQ(basVirus::StripLeadingDot(name), "rsrc");
    EXPECT_EQ(basVirus::TrimAtNull(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(basVirus::TrimAtNull("abc"), "abc");
    EXPECT_EQ(basVirus::Contains("ficker", "Conficker.G"), OvTrue);
    EXPECT_EQ(basVirus::Contains("Ficker", "Conficker.G"), OvFalse);
}

} // namespace
