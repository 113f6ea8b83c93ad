// File handles: sharing between handles of one file, and the opens that must fail cleanly.
#include "platform/FileHandles.h"
#include "platform/Attributes.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

// Tests the file-handle layer: opening files by Windows-form and real paths inside a sandbox
// drive, how the access and share masks of open handles decide whether a later open succeeds, the
// reasons failed opens leave in LastOpenError, and reads and writes at offsets with the reasons a
// broken read leaves in LastReadError. The fixture's open helper records each nonzero handle so
// TearDown closes it. Tests that call OpenFileHandle directly close their own handles. An open
// that fails gives the handle zero.
class FileHandles : public ::testing::Test {
protected:
    // A test that closes a recorded handle itself clears the list, as the read-order test does, so
    // TearDown does not close it again.
    void TearDown() override
    {
        for (const auto handle : opened)
            CloseFileHandle(handle);
    }
    // Takes share before disposition, unlike OpenFileHandle, and defaults to opening only an
    // existing file.
    std::int32_t open(const std::string& path, unsigned access, unsigned share,
        FileDisposition disposition = FileDisposition::OpenExisting)
    {
        const auto handle = OpenFileHandle(path, access, disposition, share);
        if (handle)
            opened.push_back(handle);
        return handle;
    }

    ovtest::SandboxDrive sandbox;
    std::vector<std::int32_t> opened;
};

} // namespace

TEST_F(FileHandles, SharingDecidesWhetherASecondOpenSucceeds)
{
    sandbox.folder().write("f.bin", "abc");
    const std::string path = sandbox.win("F.BIN");
    // From the rows, the second open succeeds only when each handle's access lies within the
    // other's share mask. Row two fails because the first does not share reading, and row six
    // fails because the first writes and the second does not share writing.
    const struct {
        unsigned firstAccess, firstShare, secondAccess, secondShare;
        bool secondOpens;
    } cases[] = {
        { AccessRead, ShareRead | ShareWrite | ShareDelete, AccessRead, ShareRead | ShareWrite | ShareDelete, true },
        { AccessRead, ShareWrite | ShareDelete, AccessRead, ShareRead | ShareWrite | ShareDelete, false },
        { AccessRead, ShareWrite | ShareDelete, AccessWrite, ShareRead | ShareWrite | ShareDelete, true },
        { AccessRead, ShareRead | ShareDelete, AccessWrite, ShareRead | ShareWrite | ShareDelete, false },
        { AccessRead, ShareRead | ShareWrite | ShareDelete, AccessRead, ShareWrite | ShareDelete, false },
        { AccessWrite, ShareRead | ShareWrite | ShareDelete, AccessRead, ShareRead | ShareDelete, false },
        { AccessRead, ShareDelete, AccessRead | AccessWrite, ShareDelete, false },
    };
    for (const auto& c : cases) {
        const auto first = OpenFileHandle(path, c.firstAccess, FileDisposition::OpenExisting, c.firstShare);
        ASSERT_GT(first, 0);
        const auto second = OpenFileHandle(path, c.secondAccess, FileDisposition::OpenExisting, c.secondShare);
        EXPECT_EQ(second > 0, c.secondOpens)
            << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess << "/" << c.secondShare;
        // The second handle is closed before the first so that the next row starts with no handle
        // on the file.
        if (second > 0)
            CloseFileHandle(second);
        CloseFileHandle(first);
    }
}

TEST_F(FileHandles, ClosingAHandleLiftsItsSharingRestriction)
{
    sandbox.folder().write("f.bin", "abc");
    // A share mask of zero shares nothing. The handle is opened directly, so TearDown does not
    // close it again after it is closed below.
    const auto exclusive = OpenFileHandle(sandbox.win("f.bin"), AccessRead, FileDisposition::OpenExisting, 0);
    ASSERT_GT(exclusive, 0);
    EXPECT_EQ(open(sandbox.win("f.bin"), AccessRead, ShareRead), 0);
    EXPECT_TRUE(CloseFileHandle(exclusive));
    // A handle that is already closed cannot be closed again.
    EXPECT_FALSE(CloseFileHandle(exclusive));
    EXPECT_GT(open(sandbox.win("f.bin"), AccessRead, ShareRead), 0);
}

TEST_F(FileHandles, OpensThatFailGiveZeroAndSayWhy)
{
    sandbox.folder().makeFolder("folder");
    sandbox.folder().write("file", "x");
    sandbox.folder().write("readonly", "x");
    ASSERT_TRUE(SetAttributes(sandbox.win("readonly"), AttributeReadOnly));
    sandbox.folder().write("held", "x");
    // This handle stays open with share zero until TearDown, so the open of "held" below meets a
    // sharing violation.
    ASSERT_GT(open(sandbox.win("held"), AccessRead, 0), 0);
    ASSERT_EQ(::mkfifo((sandbox.folder().path() / "pipe").c_str(), 0600), 0);
    const std::string deep(100, 'd');
    sandbox.folder().makeFolder(deep);
    // Everything up to and including the backslash after the deep folder is 104 characters, as the
    // substr(104) below also relies on. Adding 155 'n' makes 259, and tooLong is 260.
    const std::string longest = sandbox.win(deep + "\\" + std::string(259 - 104, 'n')); // 259 characters
    const std::string tooLong = longest + "n";
    const struct {
        std::string path;
        unsigned access;
        FileDisposition disposition;
        std::error_code why;
    } cases[] = {
        { sandbox.win("missing"), AccessRead, FileDisposition::OpenExisting,
            std::make_error_code(std::errc::no_such_file_or_directory) },
        { sandbox.win("folder"), AccessRead, FileDisposition::OpenExisting,
            std::make_error_code(std::errc::is_a_directory) },
        { sandbox.win("folder"), AccessWrite, FileDisposition::OpenAlways,
            std::make_error_code(std::errc::is_a_directory) },
        // must not block either
        { sandbox.win("pipe"), AccessRead, FileDisposition::OpenExisting, OpenRefusal::NotARegularFile },
        { sandbox.win("file\\below"), AccessRead, FileDisposition::OpenExisting,
            std::make_error_code(std::errc::not_a_directory) },
        { sandbox.win("file"), 0, FileDisposition::OpenExisting, OpenRefusal::NoAccessAsked },
        { sandbox.win("held"), AccessRead, FileDisposition::OpenExisting, OpenRefusal::SharingViolation },
        { sandbox.win("readonly"), AccessWrite, FileDisposition::OpenExisting, OpenRefusal::MarkedReadOnly },
        { "Q:\\file", AccessRead, FileDisposition::OpenExisting,
            std::make_error_code(std::errc::no_such_file_or_directory) },
        { tooLong, AccessWrite, FileDisposition::OpenAlways, std::make_error_code(std::errc::filename_too_long) },
        // A real path names its one file: no other letter case is tried.
        { (sandbox.folder().path() / "FILE").string(), AccessRead, FileDisposition::OpenExisting,
            std::make_error_code(std::errc::no_such_file_or_directory) },
    };
    for (const auto& c : cases) {
        // Each case goes through the helper with ShareRead and must give zero, then leave its own
        // reason. OpenRefusal values compare as error codes.
        EXPECT_EQ(open(c.path, c.access, ShareRead, c.disposition), 0) << c.path;
        EXPECT_EQ(LastOpenError(), c.why) << c.path << ": " << LastOpenError().message();
    }
    // The refused OpenAlways open of the too-long path created no file on disk.
    EXPECT_FALSE(std::filesystem::exists(sandbox.folder().path() / deep / tooLong.substr(104)));
    // One character shorter, the same open creates the file.
    EXPECT_GT(open(longest, AccessWrite, ShareRead, FileDisposition::OpenAlways), 0);
}

// The walks hand out real paths for files that no Windows-form path reaches.
TEST_F(FileHandles, RealPathsReachNamesWithBackslashesAndPathsBeyondTheWindowsLimit)
{
    // Six levels of 50 characters and a slash make 306 characters of folders before the file name.
    std::string deep;
    for (int level = 0; level < 6; ++level)
        deep += std::string(50, 'd') + "/";
    for (const std::string& relative : { std::string("back\\slash.com"), deep + "file.com" }) {
        const auto file = sandbox.folder().write(relative, "abc");
        const auto handle = open(file.string(), AccessRead, ShareRead);
        ASSERT_GT(handle, 0) << relative;
        EXPECT_EQ(FileHandleSize(handle), 3) << relative;
    }
    // In the Windows form the backslash separates folders, so this names a file below a folder
    // "back" that does not exist.
    EXPECT_EQ(open(sandbox.win("back\\slash.com"), AccessRead, ShareRead), 0);
}

TEST_F(FileHandles, ReadsAndWritesAtOffsets)
{
    const auto handle = open(sandbox.win("new.bin"), AccessRead | AccessWrite, ShareRead, FileDisposition::OpenAlways);
    ASSERT_GT(handle, 0);
    const std::uint8_t bytes[] = { 1, 2, 3, 4 };
    // Writing four bytes at offset 2 of the new, empty file extends it to six bytes and leaves
    // bytes 0 and 1 zero.
    EXPECT_EQ(WriteFileHandle(handle, 2, bytes), 4u);
    EXPECT_EQ(FileHandleSize(handle), 6);
    std::uint8_t back[10] = {};
    // Reading from offset 1 into ten bytes gets the five file bytes 1 to 5. back[0] is the zero
    // gap at file byte 1, back[1] is the first written byte and back[4] is the last.
    EXPECT_EQ(ReadFileHandle(handle, 1, back), 5u);
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(back[1], 1);
    EXPECT_EQ(back[4], 4);
    // A handle number that was never opened gives no result for a read or a size.
    EXPECT_FALSE(ReadFileHandle(987654, 0, back));
    EXPECT_FALSE(FileHandleSize(987654));
}

TEST_F(FileHandles, HandleOpenForReadingOnlyRefusesWrites)
{
    sandbox.folder().write("f.bin", "abc");
    const auto handle = open(sandbox.win("f.bin"), AccessRead, ShareRead | ShareWrite);
    const std::uint8_t byte[] = { 9 };
    // Sharing writes with others does not let this handle write, since it asked only for read
    // access.
    EXPECT_FALSE(WriteFileHandle(handle, 0, byte));
}

// A read-only handle serves reads near the start from the bytes it loaded earlier; in
// whatever order reads come, each must give the file's own bytes and stop at its end.
TEST_F(FileHandles, ReadOnlyHandleGivesTheFileBytesInAnyOrderOfReads)
{
    struct Read {
        std::int64_t offset;
        std::size_t length;
    };
    // Some reads run past the end of the smaller files. For the 3000-byte file, {3999, 300}
    // expects nothing and {0, 4500} expects 3000 bytes.
    const std::vector<Read> reads = { { 0, 64 }, { 3999, 300 }, { 0, 4500 }, { 16380, 10 }, { 7541, 4500 },
        { 15000, 3000 }, { 19990, 100 }, { 25000, 10 }, { 128, 248 } };
    for (const std::size_t size : { 20000u, 3000u, 4608u, 9000u }) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>(i * 7 % 251);
        sandbox.folder().write("pattern.bin", content);
        const auto handle = open(sandbox.win("pattern.bin"), AccessRead, ShareRead);
        ASSERT_GT(handle, 0);
        for (const auto& [offset, length] : reads) {
            std::vector<std::uint8_t> into(length, 0xEE);
            // A read that starts past the end clamps to the end and expects zero bytes.
            const auto start = std::min(static_cast<std::size_t>(offset), size);
            const auto expected = std::min(length, size - start);
            const auto got = ReadFileHandle(handle, offset, into);
            ASSERT_EQ(got, expected) << "size " << size << " at " << offset;
            EXPECT_EQ(std::string(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(expected)),
                content.substr(start, expected))
                << "size " << size << " at " << offset;
        }
        CloseFileHandle(handle);
        // The handle was closed just above, so the list is cleared to keep TearDown from closing
        // it again.
        opened.clear();
    }
}

// A failing medium: a read stops before the first byte that cannot be read and says why,
// whether it is served from the loaded head of a handle that only reads or from the file
// itself; the next read that gets its bytes leaves no reason behind.
TEST_F(FileHandles, AReadThatBreaksOffGivesWhatItGotAndItsReason)
{
    sandbox.folder().write("f.bin", std::string(40'000, 'x'));
    const auto broken = std::make_error_code(std::errc::io_error);
    // Offsets 1000 to 1009 and every offset from 30000 on fail with an I/O error. All other
    // offsets read normally.
    const ovtest::ScopedReadFault fault([&](std::int64_t offset) {
        return (offset >= 1'000 && offset < 1'010) || offset >= 30'000 ? broken : std::error_code();
    });
    struct Case {
        std::int64_t offset;
        std::optional<std::size_t> count;
        bool failed;
    };
    // The second row stops at offset 1000 with 50 of its 100 bytes. The row at 30000 fails at its
    // first byte and gives no count at all, not zero. The last row checks that a good read clears
    // the earlier reason.
    const Case cases[] = {
        { 0, 100, false },
        { 950, 50, true }, // inside the head
        { 1'010, 100, false },
        { 20'000, 100, false }, // beyond the head
        { 29'950, 50, true },
        { 30'000, std::nullopt, true },
        { 100, 100, false },
    };
    std::vector<std::uint8_t> buffer(100);
    // The same cases run on a handle that only reads and on one that also writes.
    for (const unsigned access : { AccessRead, AccessRead | AccessWrite }) {
        const auto handle = open(sandbox.win("f.bin"), access, ShareRead | ShareWrite);
        ASSERT_GT(handle, 0);
        for (const Case& c : cases) {
            EXPECT_EQ(ReadFileHandle(handle, c.offset, buffer), c.count) << c.offset << " access " << access;
            EXPECT_EQ(LastReadError(), c.failed ? broken : std::error_code()) << c.offset << " access " << access;
        }
    }
    // An invalid handle gives no count and leaves a reason.
    EXPECT_EQ(ReadFileHandle(-1, 0, buffer), std::nullopt);
    EXPECT_TRUE(LastReadError());
}
TEST_F(FileHandles, AReadPastTheEndIsShortButNoFailure)
{
    sandbox.folder().write("f.bin", "abc");
    const auto handle = open(sandbox.win("f.bin"), AccessRead, ShareRead);
    std::vector<std::uint8_t> buffer(10);
    // Ten bytes asked from offset 1 of a three-byte file gives the two bytes that remain, and the
    // short read sets no reason.
    EXPECT_EQ(ReadFileHandle(handle, 1, buffer), 2u);
    EXPECT_FALSE(LastReadError());
}
