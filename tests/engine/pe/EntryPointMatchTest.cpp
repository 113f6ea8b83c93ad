// Entry-point text and the signature matcher: hex text, anchors, scores and the row order.
#include "engine/pe/basVirus.h"
#include "tests/engine/pe/ImageCheck.h"
#include "tests/support/PeImageBuilder.h"

#include <gtest/gtest.h>

namespace {

using ovtest::HexBytes;

// Bytes for a signature row: "XX" takes the given byte, the leading empty element is dropped.
std::vector<std::uint8_t> RowBytes(const std::string& row, std::uint8_t wildcard)
{
    std::vector<std::uint8_t> bytes;
    std::size_t start = row.starts_with(",") ? 1 : 0;
    while (start <= row.size()) {
        const std::size_t comma = std::min(row.find(',', start), row.size());
        const std::string element = row.substr(start, comma - start);
        bytes.push_back(element == "XX" ? wildcard : static_cast<std::uint8_t>(std::stoul(element, nullptr, 16)));
        start = comma + 1;
    }
    return bytes;
}

// 40 entry-point bytes: lead NOPs, then the code, then NOPs.
std::vector<std::uint8_t> EntryBytes(std::size_t lead, const std::vector<std::uint8_t>& code)
{
    std::vector<std::uint8_t> bytes(lead, 0x90);
    bytes.insert(bytes.end(), code.begin(), code.end());
    bytes.resize(40, 0x90);
    return bytes;
}

std::string Check(const std::vector<std::uint8_t>& entry, std::uint32_t fileSize = 0)
{
    PeState state = ovtest::LoadedPeState();
    ovtest::PeImageBuilder image;
    image.entryCode(entry);
    if (fileSize)
        image.fileSize(fileSize);
    return ovtest::CheckImage(state, image.build());
}

TEST(EntryPointText, WritesEachByteAsCommaAndHexWithoutLeadingZero)
{
    EXPECT_EQ(basVirus::BytesToHexText(HexBytes("00 0A 8B FF 60 E8")), ",0,A,8B,FF,60,E8");
    EXPECT_EQ(basVirus::BytesToHexText({}), "");
}

TEST(PatternAnchor, IsTheTextBeforeTheFirstWildcard)
{
    EXPECT_EQ(basVirus::PatternAnchor("60,E8,XX,XX,33"), "60,E8,");
    EXPECT_EQ(basVirus::PatternAnchor(",55,8B,68,XX,40"), ",55,8B,68,");
    EXPECT_EQ(basVirus::PatternAnchor("XX,60"), "");
}

TEST(MatchPercent, ScoresElementsAndRoundsHalvesToEven)
{
    struct Case {
        const char* row;
        const char* text;
        std::int32_t percent;
    };
    const Case cases[] = {
        { "60,E8,XX,33", "60,E8,5,33,90", 100 }, // one-digit byte under a wildcard
        { "60,E8,XX,33", "60,E8,5,34,90", 75 },
        { "A,B,C,D,E,F,G,H", "A,0,0,0,0,0,0,0", 12 }, // 12.5 goes to the even 12
        { "A,B,C,D,E,F,G,H", "A,B,C,0,0,0,0,0", 38 }, // 37.5 goes to the even 38
        { ",55,8B", ",55,8B,EC", 100 }, // the leading empty elements match
        { "60,E8,XX,33", "60,E8", 0 }, // fewer elements than the row
        { "60", "", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(basVirus::MatchPercent(c.row, c.text), c.percent) << c.row << " / " << c.text;
}

TEST(MatchPercent, ScoresZeroForARowLongerThan255Characters)
{
    std::string row = "XX";
    std::string text = "5";
    while (row.size() <= 255) {
        row += ",XX";
        text += ",5";
    }
    EXPECT_EQ(basVirus::MatchPercent(row, text), 0);
    EXPECT_EQ(basVirus::MatchPercent(row.substr(0, 254), text), 100);
}

TEST(FindWildcardMatch, TriesLaterAnchorsWhenTheFirstDoesNotMatch)
{
    const std::string row = "60,E8,XX,61,E9";
    EXPECT_GT(basVirus::FindWildcardMatch(",60,E8,1,62,E9,60,E8,7,61,E9", row, 100), 0);
    EXPECT_EQ(basVirus::FindWildcardMatch(",60,E8,1,62,E9,60,E8,7,62,E9", row, 100), 0);
    EXPECT_EQ(basVirus::FindWildcardMatch(",90,90", row, 100), 0);
    // The threshold is the least score accepted.
    EXPECT_GT(basVirus::FindWildcardMatch(",60,E8,1,62,E9", row, 80), 0);
}

struct RowCase {
    const char* signature; // the row as the table holds it
    std::size_t lead; // NOP bytes before it
    const char* name;
};

class EntryPointRow : public testing::TestWithParam<RowCase> { };

TEST_P(EntryPointRow, NamesTheImageWhoseEntryPointHoldsTheRow)
{
    const RowCase& row = GetParam();
    // Inside the size window, so that the Conficker rows count.
    EXPECT_EQ(Check(EntryBytes(row.lead, RowBytes(row.signature, 0x05)), 160'000), row.name);
}

INSTANTIATE_TEST_SUITE_P(Rows0To15, EntryPointRow,
    testing::Values(RowCase { ",53,83,EC,44,B8,23,10,40,0,B9,0,0,0,0", 0, "PW:Win32/Mabezat.A" },
        RowCase { "60,E8,XX,XX,XX,XX,33,C9,8B,2C,24,90,81,XX,XX,XX,XX,XX,81", 3, "Win32/Sality.A" },
        RowCase { "60,E8,E6,19,0,0,8B,XX,XX,XX,E8,XX,XX,XX,XX,61,68", 3, "Chirb@mm" },
        RowCase { "52,60,B9,XX,XX,XX,XX,E8,0,0,0,0,5F,4F,66", 3, "Win32/Gaelicum.A" },
        RowCase { "53,60,83,XX,XX,54,5B,53,E8,XX,XX,XX,XX,33,XX,E8", 3, "Win32/Downloader.NAE" },
        RowCase { ",55,8B,EC,6A,FF,68,XX,40,40,0,68,XX,XX,40,0,64,A1,0,0,0,0,50,64,89,25,0,0,0,0,83,EC,58,53,56,57,89,"
                  "65,E8,FF,15",
            0, "Lyzapo" },
        RowCase {
            ",55,8B,EC,53,8B,5D,8,56,8B,75,C,57,8B,7D,10,85,F6,75,9,83,3D,XX,XX,1,10,0,EB,26,83,FE,1,74,5,83,FE,2,"
            "75,22,A1,XX",
            0, "Conficker" },
        RowCase { "60,E8,XX,0,0,0,8D,BD,0,10,40,0,68,XX,XX", 3, "Win32/Sality" },
        RowCase { "55,8B,EC,83,EC,XX,81,65,XX,0,0,0,0", 3, "Win32/WaterMark" },
        RowCase { "BB,XX,XX,XX,XX,93,E9", 1, "Win32/Mabezat" },
        RowCase { "60,E8,XX,XX,XX,XX,61,E9", 1, "Win32/Expiro" },
        RowCase { ",60,E8,0,0,0,0,5D,8B,C5,81,ED,A8,A6,1,20,2B,85,F,AE,1,20,89,85,B,AE,1,20,B0,0,86,85,40,B0,1,20,3C,1,"
                  "F,85,BC",
            0, "Win32/RamNit" },
        RowCase {
            ",E9,25,E4,FF,FF,0,0,0,2A,EB,45,7E,1E,9C,E,0,0,0,0,0,0,0,0,0,3E,9C,E,0,2E,9C,E,0,26,9C,E", 2, "RontokBro" },
        RowCase { ",80,7C,24,8,1,F,85,C2,1,0,0,60,BE,0,60,0,10,8D,BE,0,B0,FF,FF", 2, "Conficker.G" },
        RowCase { ",68,34,C4,40,0,E8,F0,FF,FF,FF,0,0,0,0,0,0,30,0,0,0,38,0,0,0,0,0,0,0,96,A2,51,D0,75,75,D2,11,82,60,"
                  "44,45",
            0, "AMG" },
        // The Fanny row lies wholly inside the Conficker row, which is tried first.
        RowCase { ",55,8B,EC,53,8B,5D,8,56,8B,75,C,57,8B,7D,10,85,F6,75,9,83,3D,54,8,1,10,0,EB,26,83,FE,1,74,5,83,FE,2,"
                  "75,22,A1,68",
            0, "Conficker" }));

TEST(EntryPointRows, UnconsultedRowsNameNothing)
{
    const auto row16 = RowBytes(",60,E8,59,0,0,0,90,90,5A,9B,DB,E3,8D,BD,0,10,40,0,68,F2,19,0,0,3,3C,24,8B,F7,68,31,10,"
                                "40,0,55,DB,4,24,DB,44,24",
        0x05);
    EXPECT_EQ(Check(EntryBytes(0, row16)), "");
}

TEST(EntryPointRows, NearMissesOfEachRuleKindNameNothing)
{
    // Row 0 only counts at the very start of the text.
    EXPECT_EQ(Check(EntryBytes(1, HexBytes("53 83 EC 44 B8 23 10 40 00 B9 00 00 00 00"))), "");
    // Row 1 with one fixed element changed (33 to 34) after its anchor.
    EXPECT_EQ(Check(EntryBytes(3, HexBytes("60 E8 01 02 03 04 34 C9 8B 2C 24 90 81 01 02 03 04 05 81"))), "");
    // Row 9 must lie within the first 30 characters of the text.
    const auto row9 = HexBytes("BB 11 22 33 44 93 E9");
    EXPECT_EQ(Check(EntryBytes(3, row9)), "Win32/Mabezat"); // ends at character 30
    EXPECT_EQ(Check(EntryBytes(4, row9)), ""); // ends at character 33
    // Row 12 with its last byte changed.
    EXPECT_EQ(Check(EntryBytes(2,
                  HexBytes("E9 25 E4 FF FF 00 00 00 2A EB 45 7E 1E 9C 0E 00 00 00 00 00 00 00 00 00 3E 9C 0E 00 2E 9C "
                           "0E 00 26 9C 0F"))),
        "");
}

TEST(EntryPointRows, ConfickerCountsOnlyInsideTheSizeWindow)
{
    const auto code = RowBytes(",55,8B,EC,53,8B,5D,8,56,8B,75,C,57,8B,7D,10,85,F6,75,9,83,3D,XX,XX,1,10,0,EB,26,83,FE,"
                               "1,74,5,83,FE,2,75,22,A1,XX",
        0x42);
    const struct {
        std::uint32_t size;
        const char* name;
    } cases[] = { { 150'000, "" }, { 150'001, "Conficker" }, { 199'999, "Conficker" }, { 200'000, "" } };
    for (const auto& c : cases)
        EXPECT_EQ(Check(EntryBytes(0, code), c.size), c.name) << c.size;
}

TEST(EntryPointRows, ASizeWindowMissGoesOnToTheSectionRulesNotToLaterRows)
{
    PeState state = ovtest::LoadedPeState();
    // The Fanny bytes (row 15) first match the Conficker row; outside the size window
    // that name is dropped, Fanny is not tried, and the section rules answer.
    const auto code = RowBytes(",55,8B,EC,53,8B,5D,8,56,8B,75,C,57,8B,7D,10,85,F6,75,9,83,3D,54,8,1,10,0,EB,26,83,FE,1,"
                               "74,5,83,FE,2,75,22,A1,68",
        0x42);
    ovtest::PeImageBuilder image;
    image.entryCode(code).addSection(
        { .Name = ".data", .VirtualAddress = 0x2000, .PointerToRawData = 0x600, .Characteristics = 0xE0000020 });
    EXPECT_EQ(ovtest::CheckImage(state, image.fileSize(150'000).build()), "Win32/Sality");
}

} // namespace

// The matcher narrows rows down by their anchors; a table whose rows change between
// calls must be matched by its new rows, short anchors and wildcard-led rows included,
// and two engines with tables of their own each by their own rows.
TEST(EntryPointRows, AChangedTableIsMatchedByItsNewRows)
{
    PeState state = ovtest::LoadedPeState();
    const std::string text = basVirus::BytesToHexText(HexBytes("90 60 E8 01 02 03 04 61 E9 90"));
    EXPECT_EQ(basVirus::MatchEntryPoint(state, text), "Win32/Expiro");
    state.Signatures.EntryPointSignatures[1] = "90,60,E8";
    state.Signatures.EntryPointSignatureNames[1] = "Row With New Bytes";
    EXPECT_EQ(basVirus::MatchEntryPoint(state, text), "Row With New Bytes");
    state.Signatures.EntryPointSignatures[1] = "XX,60,E8";
    state.Signatures.EntryPointSignatureNames[1] = "Row Led By A Wildcard";
    EXPECT_EQ(basVirus::MatchEntryPoint(state, text), "Row Led By A Wildcard");

    PeState other = ovtest::LoadedPeState();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(basVirus::MatchEntryPoint(other, text), "Win32/Expiro");
        EXPECT_EQ(basVirus::MatchEntryPoint(state, text), "Row Led By A Wildcard");
    }
}
