// Tests of the sampled and power checksums against files written byte for byte.
#include "engine/checksums/basChecksum.h"

#include "engine/files/basFile.h"
#include "platform/Drives.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ChecksumCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string sample;
    std::string power;
};

// Zeros with the given bytes set at 0-based offsets.
std::vector<std::uint8_t> zerosWith(std::size_t size, std::vector<std::pair<std::size_t, std::uint8_t>> marks)
{
    std::vector<std::uint8_t> bytes(size, 0);
    for (const auto& [offset, value] : marks)
        bytes[offset] = value;
    return bytes;
}

void PrintTo(const ChecksumCase& c, std::ostream* os) { *os << c.name; }

std::vector<ChecksumCase> checksumCases()
{
    // The 4,300/4,301 fixtures mark the first byte and the last sample of both windows,
    // so a window that starts or ends one byte off shows in the text.
    const std::vector<std::pair<std::size_t, std::uint8_t>> windowMarks
        = { { 0, 0xAB }, { 290, 0x05 }, { 3999, 0xCD }, { 4289, 0x07 } };
    return {
        { "ThreeLetters", { 'a', 'b', 'c' }, "16", "119980" },
        { "OneZeroByte", { 0 }, "0", "00" },
        { "Empty", {}, "", "" },
        { "RoundedAfterEveryAddition", { 2, 2 }, "2", "A0" },
        { "ShortFileHasEmptySecondSum", std::vector<std::uint8_t>(150, 255), std::string(30, 'F'), "1C2D12E0" },
        { "SecondSumStartsAt200AndStopsAt400AllSamplesZero", zerosWith(401, { { 201, 2 }, { 400, 255 } }),
            std::string(30, '0'), "05" },
        { "Size4300SamplesTheStart", zerosWith(4300, windowMarks), "5" + std::string(28, '0') + "BA", "13F6A22" },
        { "Size4301SamplesFrom4000", zerosWith(4301, windowMarks), "7" + std::string(28, '0') + "DC", "13F6A22" },
    };
}

class ChecksumTest : public testing::TestWithParam<ChecksumCase> { };

TEST_P(ChecksumTest, TextsComeOutCharacterForCharacter)
{
    const ChecksumCase& c = GetParam();
    const ovtest::TempFolder folder;
    const auto file = folder.write("sample.bin", c.bytes);
    const std::string path = platform::DriveTable::current().toWindows(file).value();

    const std::int32_t handle = basFile::OpenForRead(path);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(basChecksum::SampleChecksum(path, handle), c.sample);
    EXPECT_EQ(basChecksum::PowerChecksum(path, handle), c.power);
    // Both leave the handle open for the caller.
    EXPECT_EQ(basFile::GetHandleFileSize(handle), static_cast<std::int32_t>(c.bytes.size()));
    basFile::CloseFileHandle(handle);

    EXPECT_EQ(basChecksum::TextSampleChecksum(path), c.sample);
}

INSTANTIATE_TEST_SUITE_P(Files, ChecksumTest, testing::ValuesIn(checksumCases()),
    [](const testing::TestParamInfo<ChecksumCase>& info) { return info.param.name; });

TEST(ChecksumTest, UnreadableHandleGivesEmptyTexts)
{
    EXPECT_EQ(basChecksum::SampleChecksum("C:\\missing.bin", 0), "");
    EXPECT_EQ(basChecksum::PowerChecksum("C:\\missing.bin", 0), "");
    EXPECT_EQ(basChecksum::TextSampleChecksum("C:\\no such folder\\missing.bin"), "");
}

} // namespace
