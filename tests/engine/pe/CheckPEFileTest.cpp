// Header test and section walk of the image check, on well-formed and hostile images.
#include "engine/pe/SpanImageBytes.h"
#include "engine/pe/basPEx.h"
#include "engine/pe/basVirus.h"
#include "tests/engine/pe/ImageCheck.h"
#include "tests/support/PeImageBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ovtest::HexBytes;
using ovtest::PeImageBuilder;
using ovtest::PeSection;

// Row 1's bytes: the entry point of an image named "Win32/Sality.A".
const std::vector<std::uint8_t> SalityCode
    = HexBytes("60 E8 01 02 03 04 33 C9 8B 2C 24 90 81 01 02 03 04 05 81 90 90 90 90 90 90 90 90 90 90 90 90 90 90");
// Bytes that step 10 of the fixed-offset windows names, for 1-based position 176.
const std::vector<std::uint8_t> VitroC = HexBytes("D1 7F DC 49");

// Little-endian bytes of a 32-bit value, e.g. 0xFFFFFFF0 gives F0 FF FF FF, for patching the
// header-offset field at byte 60.
std::vector<std::uint8_t> Le32(std::uint32_t value)
{
    return { static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24) };
}

// Every failing case must give offset 0 and set the flag to false; a DLL keeps its offset 0x80 but
// is not flagged executable.
TEST(GetPEHeaderOffset, ReturnsTheOffsetOf32BitImagesAndFlagsProgramsOnly)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> image;
        std::int32_t offset;
        std::int16_t executable;
    };
    const Case cases[] = {
        { "program", PeImageBuilder().build(), 0x80, OvTrue },
        { "DLL", PeImageBuilder().characteristics(PeImageBuilder::DllImage).build(), 0x80, OvFalse },
        { "header right after the stub", PeImageBuilder().headerOffset(64).build(), 64, OvTrue },
        { "no 32-bit flag", PeImageBuilder().characteristics(0x0022).build(), 0, OvFalse },
        { "no PE signature", PeImageBuilder().patch(0x80, HexBytes("50 46")).build(), 0, OvFalse },
        { "no MZ", PeImageBuilder().patch(0, HexBytes("4D 5A 00")).patch(1, HexBytes("5B")).build(), 0, OvFalse },
        { "empty file", {}, 0, OvFalse },
        { "negative offset", PeImageBuilder().patch(60, Le32(0xFFFFFFF0)).build(), 0, OvFalse },
        { "offset past the end", PeImageBuilder().patch(60, Le32(0x7FFFFFF0)).build(), 0, OvFalse },
    };
    for (const Case& c : cases) {
        PeState state;
        // Presetting true shows the call writes the flag on every path rather than leaving a stale
        // value.
        state.IsExecutableImage = OvTrue; // left from an earlier file
        const SpanImageBytes file(c.image);
        EXPECT_EQ(basPEx::GetPEHeaderOffset(state, file), c.offset) << c.what;
        EXPECT_EQ(state.IsExecutableImage, c.executable) << c.what;
    }
}

TEST(GetPEHeaderOffset, CountsBytesBeyondTheEndAsZero)
{
    // "PE" and the file header cut off right after the signature: the flags read as 0.
    auto image = PeImageBuilder().build();
    // 0x80 + 4 keeps the header up to the "PE" signature and drops everything after it.
    image.resize(0x80 + 4);
    PeState state;
    // The missing bytes read as zero, so the 32-bit flag test fails and gives 0 instead of reading
    // out of range.
    EXPECT_EQ(basPEx::GetPEHeaderOffset(state, SpanImageBytes(image)), 0);
}

// A file whose reads give way inside the check (no memory for a section) is clean to the
// check, and the error stream tells what stopped it.
TEST(CheckPEFile, TellsWhatStoppedItWhenItGivesUp)
{
    // Reports 0x1000 bytes but throws on every read, so the section walk fails on its first read.
    class GivingWay final : public ImageBytes {
    public:
        std::int32_t Size() const override { return 0x1000; }
        ImageRead ReadRange(std::int32_t, std::int32_t) const override
        {
            throw std::length_error("no room for the section");
        }
    };
    PeState state = ovtest::LoadedPeState();

    // Stderr is captured so the message CheckPEFile writes can be compared character for
    // character.
    testing::internal::CaptureStderr();
    const std::string name = basVirus::CheckPEFile(state, GivingWay(), 40, 0x80);

    // The exception is caught inside CheckPEFile, reported with this prefix and a newline, and
    // turned into an empty verdict.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "checking a program's sections: no room for the section\n");
    EXPECT_EQ(name, "");
}

// The builder's own .text plus the two added sections make three; names keep their 8-byte padded
// fields, characteristics are uppercase hex text.
TEST(CheckPEFile, WalksEverySectionAndKeepsTheLastTwoHeaders)
{
    PeState state = ovtest::LoadedPeState();
    PeImageBuilder image;
    image.entryCode(HexBytes("90 90"))
        .addSection(
            { .Name = "DATA", .VirtualAddress = 0x2000, .PointerToRawData = 0x600, .Characteristics = 0xC0000040 })
        .addSection(
            { .Name = ".reloc", .VirtualAddress = 0x3000, .PointerToRawData = 0x800, .Characteristics = 0x42000040 });
    EXPECT_EQ(ovtest::CheckImage(state, image.build()), "");
    EXPECT_EQ(state.Sections.SectionCount, "3");
    // Built with length 8 so the padding NULs take part in the comparison.
    EXPECT_EQ(state.Sections.LastSectionName, std::string(".reloc\0\0", 8));
    EXPECT_EQ(state.Sections.LastSectionChars, "42000040");
    EXPECT_EQ(state.Sections.PrevSectionName, std::string("DATA\0\0\0\0", 8));
    EXPECT_EQ(state.Sections.PrevSectionChars, "C0000040");

    // A one-section image leaves the previous pair of the image before it.
    EXPECT_EQ(ovtest::CheckImage(state, PeImageBuilder().entryCode(HexBytes("90")).build()), "");
    // The Prev pair persists in the state across calls and is only rewritten when a section
    // precedes the last one, so DATA from the earlier image stays.
    EXPECT_EQ(state.Sections.SectionCount, "1");
    EXPECT_EQ(state.Sections.LastSectionName, std::string(".text\0\0\0", 8));
    EXPECT_EQ(state.Sections.PrevSectionName, std::string("DATA\0\0\0\0", 8));
}

// Sections a and b both hold the entry point; b's data starts at 0x600, so the patch at 0x610 lies
// 0x10 into it, while a's matching bytes are NOPs, and only choosing b names the row.
TEST(CheckPEFile, TakesTheEntryBytesFromTheLastSectionHoldingTheEntryPoint)
{
    PeState state = ovtest::LoadedPeState();
    PeImageBuilder image;
    image.entryPoint(0x1010)
        .addSection({ .Name = "a",
            .VirtualSize = 0x20,
            .PointerToRawData = 0x400,
            .Data = std::vector<std::uint8_t>(0x40, 0x90) })
        .addSection({ .Name = "b", .VirtualSize = 0x20, .PointerToRawData = 0x600 })
        .patch(0x610, SalityCode);
    EXPECT_EQ(ovtest::CheckImage(state, image.build()), "Win32/Sality.A");
}

// With the entry point at 0x9000 in no section, the entry bytes are not matched, yet the
// fixed-offset window at byte 175 still names Vitro.C.
TEST(CheckPEFile, AnEntryPointInNoSectionStillRunsTheSectionRules)
{
    PeState state = ovtest::LoadedPeState();
    const auto image = PeImageBuilder().entryCode(SalityCode).entryPoint(0x9000).patch(175, VitroC).build();
    EXPECT_EQ(ovtest::CheckImage(state, image), "Win32/Vitro.C");
}

TEST(CheckPEFile, ReadsFewerEntryBytesAtTheEndOfTheFile)
{
    PeState state = ovtest::LoadedPeState();
    // The row's 19 bytes are the last of the file.
    const auto code = HexBytes("60 E8 01 02 03 04 33 C9 8B 2C 24 90 81 01 02 03 04 05 81");
    // Entry code starts at 0x400, so this size ends the file just after the row's 19 bytes and the
    // read gets 19 bytes, not 40.
    const auto image = PeImageBuilder().entryCode(code).fileSize(0x400 + 19).build();
    EXPECT_EQ(ovtest::CheckImage(state, image), "Win32/Sality.A");
}

// Hostile images: each carries the step-10 bytes, so any run of the later checks would name it.
TEST(CheckPEFile, HostileHeadersEndWithAnEmptyVerdict)
{
    struct Case {
        const char* what;
        PeImageBuilder image;
    };
    // Both bases name Vitro.C when intact (checked below), so an empty verdict for a case shows
    // the check stopped before its later rules.
    const PeImageBuilder base = PeImageBuilder().entryCode(HexBytes("90")).patch(175, VitroC);
    // Entry code at the file's start, so that the section table can be cut while the entry bytes stay.
    const PeImageBuilder early = PeImageBuilder().addSection({ .Name = "a", .PointerToRawData = 0 }).patch(175, VitroC);
    {
        PeState state = ovtest::LoadedPeState();
        ASSERT_EQ(ovtest::CheckImage(state, base.build()), "Win32/Vitro.C");
        ASSERT_EQ(ovtest::CheckImage(state, early.build()), "Win32/Vitro.C");
    }
    // 0x80 + 248 + 40 = 416 ends the first section entry; the cut case's second entry spans 416 to
    // 455, and a file size of 455 drops its last byte.
    const std::uint32_t tableEnd = 0x80 + 248 + 40;
    Case cases[] = {
        { "no sections", PeImageBuilder(base).numberOfSections(0) },
        { "negative section count", PeImageBuilder(base).numberOfSections(-1) },
        { "huge section count", PeImageBuilder(base).numberOfSections(0x7FFF) },
        { "section table cut short",
            PeImageBuilder(early).addSection({ .Name = "b", .VirtualAddress = 0x5000 }).fileSize(tableEnd + 39) },
        { "entry point past the end", PeImageBuilder(base).fileSize(0x400) },
        { "entry data pointer past the end",
            PeImageBuilder().addSection({ .PointerToRawData = 0x7FFFFF00 }).patch(175, VitroC) },
        { "entry data pointer beyond 32 bits",
            PeImageBuilder().addSection({ .PointerToRawData = 0xFFFFFFF0 }).patch(175, VitroC) },
    };
    for (auto& c : cases) {
        PeState state = ovtest::LoadedPeState();
        const auto bytes = c.image.build();
        const SpanImageBytes file(bytes);
        // The header offset still checks out for each case, so the empty verdict comes from
        // CheckPEFile's own bounds checks.
        ASSERT_EQ(basPEx::GetPEHeaderOffset(state, file), 0x80) << c.what;
        EXPECT_EQ(basVirus::CheckPEFile(state, file, 40, 0x80), "") << c.what;
    }
}

TEST(CheckPEFile, HeaderOffsetsOutsideTheFileEndWithAnEmptyVerdict)
{
    PeState state = ovtest::LoadedPeState();
    const auto image = PeImageBuilder().entryCode(HexBytes("90")).patch(175, VitroC).build();
    const SpanImageBytes file(image);
    // Covers a negative offset, one far past the end, and one inside the file but too near its end
    // for the headers.
    for (const std::int32_t offset : { -4, 0x7FFFFFF0, static_cast<std::int32_t>(image.size()) - 100 })
        EXPECT_EQ(basVirus::CheckPEFile(state, file, 40, offset), "") << offset;
}

TEST(CheckPEFile, ATruncatedLastSectionDoesNotStopTheEarlierRules)
{
    PeState state = ovtest::LoadedPeState();
    // The last section's data lies past the end; the fixed-offset windows still answer.
    const auto image
        = PeImageBuilder()
              .entryCode(HexBytes("90"))
              .addSection(
                  { .Name = "z", .VirtualAddress = 0x8000, .SizeOfRawData = 0x10000, .PointerToRawData = 0x7FFF0000 })
              .patch(175, VitroC)
              .build();
    // The last section's data at 0x7FFF0000 lies past the end, yet the byte-175 window still gives
    // Vitro.C.
    EXPECT_EQ(ovtest::CheckImage(state, image), "Win32/Vitro.C");
}

} // namespace
