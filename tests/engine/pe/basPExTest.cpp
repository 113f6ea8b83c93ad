// Image kind, last section end and overlay size, and the checks through real file handles.
#include "engine/pe/basPEx.h"
#include "engine/files/basFile.h"
#include "engine/pe/SpanImageBytes.h"
#include "engine/pe/basVirus.h"
#include "platform/Drives.h"
#include "tests/engine/pe/ImageCheck.h"
#include "tests/support/PeImageBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using ovtest::HexBytes;
using ovtest::PeImageBuilder;

// GetLastSectionEnd and GetOverlaySize take a path in Windows form, so each temporary file is
// named through the current drive table.
std::string WindowsPath(const std::filesystem::path& path)
{
    return platform::DriveTable::current().toWindows(path).value();
}

// When flag 0x0100 is set, the header width does not matter: 0x2102 gives 2 at both 224 and 240.
// Without that flag, a 240-byte header gives 5 to 8, and a 224-byte one gives only 8.
TEST(GetImageKind, SortsImagesByTheirCharacteristics)
{
    struct Case {
        std::uint16_t characteristics;
        std::uint16_t optionalHeader;
        std::int32_t kind;
    };
    const Case cases[] = {
        { 0x0102, 224, 1 },
        { 0x2102, 224, 2 },
        { 0x1102, 224, 3 },
        { 0x0100, 224, 4 },
        { 0x0002, 240, 5 },
        { 0x2002, 240, 6 },
        { 0x1002, 240, 7 },
        { 0x0000, 240, 8 },
        { 0x2002, 224, 8 }, // without the 32-bit flag a narrow header says nothing more
        { 0x2102, 240, 2 },
    };
    for (const Case& c : cases) {
        const auto image = PeImageBuilder()
                               .characteristics(c.characteristics)
                               .sizeOfOptionalHeader(c.optionalHeader)
                               .fileSize(0x400)
                               .build();
        EXPECT_EQ(basPEx::GetImageKind(SpanImageBytes(image)), c.kind) << std::hex << c.characteristics;
    }
}

// With the header at 0x80, the file must reach past the 248 bytes from the header offset: 0x80 +
// 249 gives kind 1, while 0x80 + 248 gives 0.
TEST(GetImageKind, RejectsFilesWithoutRoomForTheHeader)
{
    EXPECT_EQ(basPEx::GetImageKind(SpanImageBytes(std::vector<std::uint8_t>(64, 0))), 0);
    const auto whole = PeImageBuilder().fileSize(0x80 + 249).build();
    EXPECT_EQ(basPEx::GetImageKind(SpanImageBytes(whole)), 1);
    const auto cut = PeImageBuilder().fileSize(0x80 + 248).build();
    EXPECT_EQ(basPEx::GetImageKind(SpanImageBytes(cut)), 0);
    auto notPe = PeImageBuilder().fileSize(0x400).build();
    // This overwrites the byte after the header's first byte at 0x80, so the header's signature no
    // longer reads as expected.
    notPe[0x81] = 'F';
    EXPECT_EQ(basPEx::GetImageKind(SpanImageBytes(notPe)), 0);
}

TEST(GetImageKind, AWideHeaderThatCannotBeReadGives99)
{
    // Header at offset 4 of a 256-byte file: room for 248 bytes, not for 264.
    std::vector<std::uint8_t> file(256, 0);
    file[0] = 'M';
    file[1] = 'Z';
    file[60] = 4;
    file[4] = 'P';
    file[5] = 'E';
    file[24] = 240; // SizeOfOptionalHeader
    file[26] = 0x02; // Characteristics low byte
    file[27] = 0x01;
    // 99 keeps "a wide header that could not be read" apart from 0, "not an image".
    EXPECT_EQ(basPEx::GetImageKind(SpanImageBytes(file)), 99);
}

TEST(GetLastSectionEnd, EndsAtTheSectionStoredLastInTheFile)
{
    ovtest::TempFolder folder;
    // Two sections start at 0xA00; the first one listed, b, ends at 0xB00, while d would end at
    // 0xC00. The overlay is 0xC40 - 0xB00 = 0x140.
    const auto image = PeImageBuilder()
                           .addSection({ .Name = "a", .SizeOfRawData = 0x300, .PointerToRawData = 0x800 })
                           .addSection({ .Name = "b", .SizeOfRawData = 0x100, .PointerToRawData = 0xA00 })
                           .addSection({ .Name = "c", .SizeOfRawData = 0x500, .PointerToRawData = 0x400 })
                           .addSection({ .Name = "d", .SizeOfRawData = 0x200, .PointerToRawData = 0xA00 })
                           .fileSize(0xC40)
                           .build();
    const std::string path = WindowsPath(folder.write("app.exe", image));
    // Starting at -1 shows that the call writes the file size itself, and does not leave the
    // variable as it was.
    std::int32_t size = -1;
    EXPECT_EQ(basPEx::GetLastSectionEnd(path, size), 0xB00); // the first of the two at 0xA00
    EXPECT_EQ(size, 0xC40);
    EXPECT_EQ(basPEx::GetOverlaySize(path), 0x140);
}

TEST(GetLastSectionEnd, GivesZeroAndZeroForFilesItCannotRead)
{
    ovtest::TempFolder folder;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Each case fails a different step, and all of them give 0 for the end, the size and the
    // overlay. Forty section entries do not fit in a 0x400-byte file.
    const Case cases[] = {
        { "no sections", PeImageBuilder().fileSize(0x400).build() },
        { "no 32-bit flag", PeImageBuilder().characteristics(0x0002).addSection({}).fileSize(0x600).build() },
        { "section table past the end", PeImageBuilder().numberOfSections(40).fileSize(0x400).build() },
        { "not an image", std::vector<std::uint8_t>(0x400, 'x') },
    };
    for (const Case& c : cases) {
        const std::string path = WindowsPath(folder.write("f.exe", c.bytes));
        std::int32_t size = -1;
        EXPECT_EQ(basPEx::GetLastSectionEnd(path, size), 0) << c.what;
        EXPECT_EQ(size, 0) << c.what;
        EXPECT_EQ(basPEx::GetOverlaySize(path), 0) << c.what;
    }
    std::int32_t size = -1;
    EXPECT_EQ(basPEx::GetLastSectionEnd(WindowsPath(folder.path() / "missing.exe"), size), 0);
    EXPECT_EQ(size, 0);
}

TEST(ChecksThroughAHandle, ReadTheOpenFile)
{
    ovtest::TempFolder folder;
    PeState state = ovtest::LoadedPeState();
    const auto image
        = PeImageBuilder().entryCode(HexBytes("60 E8 01 02 03 04 61 E9")).patch(175, HexBytes("D1 7F DC 49")).build();
    const std::int32_t handle = basFile::OpenForRead(WindowsPath(folder.write("app.exe", image)));
    ASSERT_GT(handle, 0);
    // CheckPEFile is given the offset that GetPEHeaderOffset returns, with the same 40 that
    // CheckImage passes, so the handle path is checked the same way as in-memory bytes.
    const std::int32_t offset = basPEx::GetPEHeaderOffset(state, handle);
    EXPECT_EQ(offset, 0x80);
    EXPECT_EQ(state.IsExecutableImage, OvTrue);
    EXPECT_EQ(basVirus::CheckPEFile(state, handle, 40, offset), "Win32/Expiro");
    EXPECT_EQ(basVirus::CheckFixedOffsets(handle), "Win32/Vitro.C");
    EXPECT_EQ(basPEx::GetImageKind(handle), 1);
    basFile::CloseFileHandle(handle);
}

} // namespace
