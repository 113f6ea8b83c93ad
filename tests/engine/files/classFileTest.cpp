// File access object: open codes, 1-based reads and writes and their error numbers.
#include "engine/files/classFile.h"
#include "tests/support/SandboxDrive.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Opens files through VbOpenFile and records each non-zero handle, so TearDown closes every one a
// test leaves open.
class ClassFile : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const auto handle : handles)
            file.VbCloseFile(handle);
    }
    // Share code 4 is used unless a test gives another one.
    std::int32_t open(const std::string& relative, std::int32_t option, std::int32_t share = 4)
    {
        const auto handle = file.VbOpenFile(sandbox.win(relative), option, share);
        if (handle)
            handles.push_back(handle);
        return handle;
    }

    ovtest::SandboxDrive sandbox;
    classFile file;
    std::vector<std::int32_t> handles;
};

} // namespace

// VbReadFileB takes a 1-based start and returns the count read or a negative code. -1 is a bad
// handle, -2 an empty file, -3 a start past the end, -4 a start below 1, -5 a length below 1, and
// -6 a length above the file size. A read that starts inside but runs past the end returns what is
// there.
TEST_F(ClassFile, ReadResultsAtOneBasedPositions)
{
    sandbox.folder().write("ten.bin", "0123456789");
    sandbox.folder().write("empty.bin", "");
    const auto ten = open("ten.bin", 1);
    const auto empty = open("empty.bin", 1);
    ASSERT_GT(ten, 0);
    ASSERT_GT(empty, 0);
    const struct {
        std::int32_t handle, start, length, result;
        const char* bytes;
    } cases[] = {
        { ten, 1, 10, 10, "0123456789" },
        { ten, 4, 3, 3, "345" },
        { ten, 8, 5, 3, "789" }, // runs past the end: what is there
        { ten, 10, 1, 1, "9" },
        { ten, 11, 1, -3, "" },
        { ten, 0, 1, -4, "" },
        { ten, -5, 1, -4, "" },
        { ten, 1, 0, -5, "" },
        { ten, 1, -1, -5, "" },
        { ten, 1, 11, -6, "" },
        { ten, 11, 0, -3, "" }, // the start is tested before the length
        { empty, 1, 1, -2, "" },
        { 987654, 1, 1, -1, "" },
        { 0, 1, 1, -1, "" },
    };
    for (const auto& c : cases) {
        // The buffer starts non-empty, so each case shows it is replaced by the bytes read, or
        // emptied on an error.
        ByteBuffer out = { 'x', 'y' };
        EXPECT_EQ(file.VbReadFileB(c.handle, c.start, c.length, out), c.result) << c.start << "," << c.length;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.start << "," << c.length;
    }
}

// VbWriteFileB writes the first `length` bytes of the buffer at a 1-based start and never
// truncates. XY at 2 gives "aXYdef", and XYZ at 6 extends that to "aXYdeXYZ", 8 bytes.
TEST_F(ClassFile, WritesOverwriteAndExtendWithoutTruncating)
{
    const auto path = sandbox.folder().write("w.bin", "abcdef");
    const auto handle = open("w.bin", 4);
    ASSERT_GT(handle, 0);
    const ByteBuffer xyz = { 'X', 'Y', 'Z' };
    EXPECT_EQ(file.VbWriteFileB(handle, 2, 2, xyz), 2);
    EXPECT_EQ(file.VbWriteFileB(handle, 6, 3, xyz), 3);
    EXPECT_EQ(file.VbFileLen(handle), 8);
    // Start below 1 gives -1, length below 1 gives -2, and a length past the buffer gives -3. The
    // start is checked first, so 0,0 gives -1.
    const struct {
        std::int32_t start, length, result;
        ByteBuffer buffer;
    } errors[] = {
        { 0, 1, -1, xyz },
        { 1, 0, -2, xyz },
        { 0, 0, -1, xyz },
        { 1, 4, -3, xyz },
        { 1, 1, -3, {} },
    };
    for (const auto& e : errors)
        EXPECT_EQ(file.VbWriteFileB(handle, e.start, e.length, e.buffer), e.result) << e.start << "," << e.length;
    // Closed here so the content is read after the writes; clearing the list keeps TearDown from
    // closing it again.
    file.VbCloseFile(handle);
    handles.clear();
    EXPECT_EQ(contentOf(path), "aXYdeXYZ");
}

// Options 1 and 4 need an existing file, 0 and 5 give 0, and 5 creates nothing. Options 2 and 3
// create the file. A handle opened with 2 writes but reads nothing, and one opened with 1 cannot
// write.
TEST_F(ClassFile, CreateOptionsDecideAccessAndCreation)
{
    EXPECT_EQ(open("one", 1), 0);
    EXPECT_EQ(open("four", 4), 0);
    EXPECT_EQ(open("five", 5), 0);
    EXPECT_EQ(open("zero", 0), 0);
    EXPECT_FALSE(std::filesystem::exists(sandbox.folder().path() / "five"));
    EXPECT_GT(open("two", 2), 0);
    EXPECT_GT(open("three", 3), 0);
    EXPECT_TRUE(std::filesystem::exists(sandbox.folder().path() / "two"));
    EXPECT_TRUE(std::filesystem::exists(sandbox.folder().path() / "three"));

    ByteBuffer out;
    const ByteBuffer data = { 1 };
    // "TWO" opens the file created as "two", so the name is matched without regard to letter case.
    const auto writeOnly = open("TWO", 2);
    EXPECT_EQ(file.VbWriteFileB(writeOnly, 1, 1, data), 1);
    EXPECT_EQ(file.VbReadFileB(writeOnly, 1, 1, out), 0);
    EXPECT_TRUE(out.empty());
    const auto readOnly = open("two", 1);
    EXPECT_EQ(file.VbWriteFileB(readOnly, 1, 1, data), 0);
}

TEST_F(ClassFile, ShareCodesAreEnforcedBetweenHandles)
{
    sandbox.folder().write("s.bin", "x");
    // Code 2 lets others write and delete but not read.
    ASSERT_GT(open("s.bin", 1, 2), 0);
    EXPECT_EQ(open("s.bin", 1, 4), 0);
    EXPECT_GT(open("s.bin", 2, 4), 0);
    // A code outside 1..4 shares nothing, and a reader already holds the file.
    EXPECT_EQ(open("s.bin", 2, 9), 0);
}

// Any failed open gives 0: a missing folder, a folder, a 300-character name, an empty path, or a
// file without read permission. Closing an unknown handle gives 0, and its length is -1.
TEST_F(ClassFile, BadPathsGiveZeroAndCloseReportsFailure)
{
    sandbox.folder().makeFolder("folder");
    const auto secret = sandbox.folder().write("secret", "x");
    EXPECT_EQ(open("missing\\file", 1), 0);
    EXPECT_EQ(open("folder", 1), 0);
    EXPECT_EQ(open(std::string(300, 'p'), 3), 0);
    EXPECT_EQ(file.VbOpenFile("", 1, 4), 0);
    EXPECT_EQ(file.VbCloseFile(0), 0);
    EXPECT_EQ(file.VbCloseFile(123456), 0);
    EXPECT_EQ(file.VbFileLen(123456), -1);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens files without read permission";
    ::chmod(secret.c_str(), 0);
    EXPECT_EQ(open("secret", 1), 0);
}

// VbFileLen keeps the low 32 bits of the size as a signed number: 0x100000005 gives 5, and
// 0x80000000 gives INT32_MIN. With a negative length, a one-byte read fails with -1.
TEST_F(ClassFile, SizeIsTheLowThirtyTwoBitsAsASignedNumber)
{
    const auto path = sandbox.folder().write("big", "");
    const struct {
        std::uintmax_t size;
        std::int32_t length;
    } cases[] = {
        { 0x7FFFFFFFu, 0x7FFFFFFF },
        { 0x80000000u, INT32_MIN },
        { 0x100000005u, 5 },
    };
    for (const auto& c : cases) {
        std::filesystem::resize_file(path, c.size); // sparse
        const auto handle = open("big", 1);
        EXPECT_EQ(file.VbFileLen(handle), c.length) << c.size;
        ByteBuffer out;
        EXPECT_EQ(file.VbReadFileB(handle, 1, 1, out), c.length < 0 ? -1 : 1);
    }
}
