// The image checks' byte sources: a range read the same from memory and from a file, and a
// read that fails told apart from a range the file does not hold.
#include "engine/files/basFile.h"
#include "engine/pe/HandleImageBytes.h"
#include "engine/pe/SpanImageBytes.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

const std::string Content = "0123456789";

struct RangeCase {
    std::int32_t start;
    std::int32_t length;
    ReadStatus status;
    std::string bytes;
};

std::string Text(const ByteBuffer& bytes) { return { bytes.begin(), bytes.end() }; }

class ImageBytesTest : public testing::Test {
protected:
    void SetUp() override
    {
        handle = basFile::OpenForRead(sandbox.write("ten.bin", Content));
        ASSERT_GT(handle, 0);
    }
    void TearDown() override { basFile::CloseFileHandle(handle); }

    ovtest::SandboxDrive sandbox;
    std::int32_t handle = 0;
};

TEST_F(ImageBytesTest, MemoryAndFileAgreeOnEveryRange)
{
    const RangeCase cases[] = {
        { 1, 10, ReadStatus::Read, "0123456789" }, { 8, 5, ReadStatus::Read, "789" }, // running past the end: shortened
        { 10, 1, ReadStatus::Read, "9" }, { 11, 1, ReadStatus::OutsideFile, "" }, { 0, 1, ReadStatus::OutsideFile, "" },
        { 1, 0, ReadStatus::OutsideFile, "" }, { 1, 11, ReadStatus::OutsideFile, "" }, // longer than the file
    };
    const std::vector<std::uint8_t> memory(Content.begin(), Content.end());
    const SpanImageBytes fromMemory(memory);
    const HandleImageBytes fromFile(handle);
    const ImageBytes* const sources[] = { &fromMemory, &fromFile };
    for (const ImageBytes* source : sources) {
        for (const RangeCase& c : cases) {
            const ImageRead read = source->ReadRange(c.start, c.length);
            EXPECT_EQ(read.status, c.status) << c.start << "+" << c.length;
            EXPECT_EQ(Text(read.bytes), c.bytes) << c.start << "+" << c.length;
            EXPECT_FALSE(read.error);
            EXPECT_EQ(Text(source->Read(c.start, c.length)), c.bytes);
        }
        EXPECT_FALSE(source->FirstReadFailure()) << "no range the file lacks is a failure";
    }
}

TEST_F(ImageBytesTest, AFailedReadIsKeptApartFromAMissingRange)
{
    const auto brokenOff = std::make_error_code(std::errc::io_error);
    const auto gone = std::make_error_code(std::errc::no_such_device);
    const ovtest::ScopedReadFault faults([&](std::int64_t offset) {
        if (offset >= 4 && offset < 8)
            return brokenOff;
        return offset >= 18'000 ? gone : std::error_code();
    });
    const std::int32_t bigHandle = basFile::OpenForRead(sandbox.write("big.bin", std::string(20'000, 'x')));
    const HandleImageBytes file(bigHandle);

    EXPECT_EQ(Text(file.ReadRange(1, 4).bytes), "xxxx");
    const ImageRead failed = file.ReadRange(3, 4);
    EXPECT_EQ(failed.status, ReadStatus::Failed);
    EXPECT_EQ(failed.error, brokenOff);
    EXPECT_FALSE(file.FirstReadFailure()) << "only the checks' reads are noted";

    // To the checks both give nothing; only the failure is noted, and the first one stays.
    EXPECT_TRUE(file.Read(20'001, 1).empty());
    EXPECT_FALSE(file.FirstReadFailure());
    EXPECT_TRUE(file.Read(5, 2).empty());
    EXPECT_EQ(file.ReadRange(18'001, 10).error, gone);
    EXPECT_EQ(Text(file.Read(17'991, 20)), std::string(10, 'x')) << "the bytes before the break come through";
    EXPECT_EQ(file.FirstReadFailure(), brokenOff);
    basFile::CloseFileHandle(bigHandle);
}

// A read that gets fewer bytes than the size at open promised, without an error, found the
// file shorter: one cut since it was opened has changed, and is told so; one that stands as
// it was opened (a kernel file whose size says more than it holds) failed quietly.
TEST_F(ImageBytesTest, AReadThatBreaksOffIsTheFileChangingOnlyWhereTheFileChanged)
{
    const std::string cut = sandbox.write("cut.bin", std::string(20'000, 'x'));
    const std::string quiet = "/sys/devices/system/cpu/online";
    struct Case {
        std::string path;
        std::function<void()> meanwhile;
        std::error_code error;
    };
    const Case cases[] = {
        { cut, [&] { std::filesystem::resize_file(sandbox.folder().path() / "cut.bin", 100); },
            platform::ListedEntryError::ChangedWhileRead },
        { quiet, [] {}, std::make_error_code(std::errc::io_error) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::int32_t opened = basFile::OpenForRead(c.path);
        if (!opened && c.path == quiet)
            GTEST_SKIP() << quiet << " cannot be opened here";
        ASSERT_GT(opened, 0);
        c.meanwhile();
        const HandleImageBytes file(opened);

        const ImageRead read = file.ReadRange(1, 4096);

        EXPECT_EQ(read.status, ReadStatus::Failed);
        EXPECT_EQ(read.error, c.error);
        basFile::CloseFileHandle(opened);
    }
}

} // namespace
