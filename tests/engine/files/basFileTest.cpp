// Engine file helpers: whole-file text, writing through the temporary file, deletes and tests.
#include "engine/files/basFile.h"
#include "engine/files/WorkingFileError.h"
#include "platform/Attributes.h"
#include "platform/FileManager.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/WorkingFolderFault.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Reads the host file byte for byte in binary mode. A file that cannot be opened gives an empty
// string.
std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The sandbox holds the home folder, so the documents folder is there too.
class BasFile : public ::testing::Test {
protected:
    ovtest::SandboxDrive sandbox;
    // Records the files this engine holds open through OpenAndHold. CloseHeldFiles(files) releases
    // only the ones recorded here.
    FileState files;
};

} // namespace

// 140,000,000 bytes is the largest size ReadFileAsText reads in full. One byte more, or a size of
// 0x80000000, gives an empty string instead of a partial read.
TEST_F(BasFile, ReadFileAsTextStopsAbove140MillionBytes)
{
    const auto path = sandbox.folder().write("big.bin", "");
    std::filesystem::resize_file(path, 140'000'000); // sparse
    EXPECT_EQ(basFile::ReadFileAsText(sandbox.win("big.bin")).size(), 140'000'000u);
    std::filesystem::resize_file(path, 140'000'001);
    EXPECT_EQ(basFile::ReadFileAsText(sandbox.win("big.bin")), "");
    std::filesystem::resize_file(path, 0x80000000u);
    EXPECT_EQ(basFile::ReadFileAsText(sandbox.win("big.bin")), "");
}

// Reads exact bytes, including NUL and bytes above 0x7F, through a name whose letter case differs
// from the stored one. Empty and missing files both give an empty string.
TEST_F(BasFile, ReadFileAsTextIsByteExactAndLeavesNoHandleOpen)
{
    const std::string bytes("MZ\0\xFF\x80 text\r\n", 11);
    sandbox.folder().write("a.bin", bytes);
    sandbox.folder().write("empty", "");
    EXPECT_EQ(basFile::ReadFileAsText(sandbox.win("A.BIN")), bytes);
    EXPECT_EQ(basFile::ReadFileAsText(sandbox.win("empty")), "");
    EXPECT_EQ(basFile::ReadFileAsText(sandbox.win("missing")), "");
    // Had the reader kept its handle, a delete without sharing would fail.
    EXPECT_EQ(basFile::OpenAndHold(files, sandbox.win("a.bin")), -1);
    basFile::CloseHeldFiles(files);
    // ForceDelete gives -1 when the file was removed. The delete succeeding proves the earlier
    // reads closed their handles.
    EXPECT_EQ(basFile::ForceDelete(sandbox.win("a.bin")), -1);
}

// The copy behind the write is a working file: a file of the user's with the name the
// copy once had in the documents folder is left alone, and none stays behind.
TEST_F(BasFile, WriteViaTempReplacesALongerTargetThroughAWorkingFile)
{
    const auto target = sandbox.folder().write("target.txt", "a long old content that must go");
    const auto users = sandbox.folder().write("home/TMP.TMP.$$", "the user's own file");
    // The new content is shorter than the old, so the target must be truncated, not merely
    // overwritten from the start.
    basFile::WriteViaTemp(sandbox.win("target.txt"), "short");
    EXPECT_EQ(contentOf(target), "short");
    EXPECT_EQ(contentOf(users), "the user's own file");
    EXPECT_TRUE(ovtest::WorkingFolderIsEmpty());
}

// A read-only target and a target in a missing folder both keep the old content and leave no
// working copy. Neither call throws, since an exception would fail the test.
TEST_F(BasFile, WriteViaTempToAnUnwritableTargetWritesNothingAndCleansUp)
{
    const auto target = sandbox.folder().write("locked.txt", "keep");
    ASSERT_TRUE(platform::SetAttributes(sandbox.win("locked.txt"), platform::AttributeReadOnly));
    basFile::WriteViaTemp(sandbox.win("locked.txt"), "new");
    basFile::WriteViaTemp(sandbox.win("no such folder\\x.txt"), "new");
    EXPECT_EQ(contentOf(target), "keep");
    EXPECT_TRUE(ovtest::WorkingFolderIsEmpty());
}

// Neither a home folder that does not exist nor none at all sends the copy anywhere else.
TEST_F(BasFile, WriteViaTempDoesNotNeedAHomeFolder)
{
    for (const char* home : { "/nonexistent-orvalis-home", "" }) {
        ::setenv("HOME", home, 1);
        basFile::WriteViaTemp(sandbox.win("t.txt"), "x");
        EXPECT_EQ(contentOf(sandbox.folder().path() / "t.txt"), "x") << home;
    }
}

// While `broken` lives, the working folder cannot be used. WriteViaTemp then throws
// WorkingFileError and the target is never created.
TEST_F(BasFile, WriteViaTempWithoutAWorkingFolderThrowsAndWritesNothing)
{
    const ovtest::UnusableWorkingFolder broken;
    EXPECT_THROW(basFile::WriteViaTemp(sandbox.win("t.txt"), "x"), WorkingFileError);
    EXPECT_FALSE(std::filesystem::exists(sandbox.folder().path() / "t.txt"));
}

// WriteBinary writes from the first byte without truncating: "abc" over "0123456789" gives
// "abc3456789". An empty write still creates the file, and a missing folder throws.
TEST_F(BasFile, WriteBinaryKeepsTheTailOfALongerFile)
{
    const auto path = sandbox.folder().write("w.txt", "0123456789");
    basFile::WriteBinary(sandbox.win("w.txt"), "abc");
    EXPECT_EQ(contentOf(path), "abc3456789");
    basFile::WriteBinary(sandbox.win("new.txt"), "");
    EXPECT_TRUE(std::filesystem::exists(sandbox.folder().path() / "new.txt"));
    EXPECT_THROW(basFile::WriteBinary(sandbox.win("no folder\\w.txt"), "x"), std::exception);
}

// The third argument decides whether the source is removed after a successful copy: -1 moves it
// and 0 keeps it. A failed copy onto a read-only target keeps the source even with -1.
TEST_F(BasFile, CopyFileOverKeepsTheSourceWhenTheCopyFails)
{
    const auto source = sandbox.folder().write("src", "payload");
    sandbox.folder().write("ro", "old");
    ASSERT_TRUE(platform::SetAttributes(sandbox.win("ro"), platform::AttributeReadOnly));
    basFile::CopyFileOver(sandbox.win("src"), sandbox.win("ro"), -1);
    EXPECT_EQ(contentOf(source), "payload");
    basFile::CopyFileOver(sandbox.win("src"), sandbox.win("dst"), 0);
    EXPECT_TRUE(std::filesystem::exists(source));
    basFile::CopyFileOver(sandbox.win("src"), sandbox.win("dst2"), -1);
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(contentOf(sandbox.folder().path() / "dst2"), "payload");
}

// Removes a file carrying read-only, hidden and system, matching its name without regard to letter
// case. A file already gone, or a folder, gives 0.
TEST_F(BasFile, ForceDeleteRemovesAReadOnlyHiddenFile)
{
    sandbox.folder().write("virus.exe", "x");
    ASSERT_TRUE(platform::SetAttributes(
        sandbox.win("virus.exe"), platform::AttributeReadOnly | platform::AttributeHidden | platform::AttributeSystem));
    EXPECT_EQ(basFile::ForceDelete(sandbox.win("VIRUS.EXE")), -1);
    EXPECT_FALSE(std::filesystem::exists(sandbox.folder().path() / "virus.exe"));
    EXPECT_EQ(basFile::ForceDelete(sandbox.win("virus.exe")), 0);
    sandbox.folder().makeFolder("dir");
    EXPECT_EQ(basFile::ForceDelete(sandbox.win("dir")), 0);
}

// When two host files differ only in case, the name with the exact case given is the one deleted.
TEST_F(BasFile, ForceDeleteOfOneOfTwoNamesThatDifferInCaseSucceedsAndKeepsTheOther)
{
    sandbox.folder().write("X.EXE", "detected");
    sandbox.folder().write("x.exe", "another file");
    EXPECT_EQ(basFile::ForceDelete(sandbox.win("X.EXE")), -1);
    EXPECT_FALSE(std::filesystem::exists(sandbox.folder().path() / "X.EXE"));
    EXPECT_TRUE(std::filesystem::exists(sandbox.folder().path() / "x.exe"));
}

// FileExists is -1 only for a file. PathExists is -1 for a file or a folder, including the drive
// root. A missing name, an unmapped letter or an empty path give 0 for both.
TEST_F(BasFile, ExistenceTests)
{
    sandbox.folder().write("dir/file.txt", "x");
    const struct {
        const char* path;
        std::int16_t file, path_;
    } cases[] = {
        { "C:\\dir\\FILE.TXT", -1, -1 },
        { "C:\\dir", 0, -1 },
        { "C:\\", 0, -1 },
        { "C:\\dir\\missing", 0, 0 },
        { "Q:\\dir", 0, 0 },
        { "", 0, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(basFile::FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(basFile::PathExists(c.path), c.path_) << c.path;
    }
}

// MatchExtension searches the list for the path's last three characters, and MatchExtension4 for
// its last four, folding only ASCII letter case. A path shorter than the tail is searched whole,
// so an empty path matches any list.
TEST(MatchExtension, TailIsSearchedAnywhereInTheList)
{
    const struct {
        const char* path;
        const char* list;
        std::int16_t three, four;
    } cases[] = {
        { "c:\\a\\setup.exe", "EXE DLL", -1, 0 },
        { "C:\\A\\SETUP.EXE", "exe dll", -1, 0 },
        { "c:\\a\\page.html", "HTM HTML", -1, -1 },
        { "c:\\a\\x.s l", "SYS LNK", -1, 0 }, // across the blank between entries
        { "c:\\a\\x.xec", "EXE", 0, 0 },
        { "ex", "EXE", -1, -1 }, // shorter than the tail: the whole path
        { "", "EXE", -1, -1 },
        { "", "", -1, -1 },
        { "c:\\a\\x.exe", "", 0, 0 },
        { "c:\\a\\lib.dll", "EXE DLL", -1, 0 }, // at the list's end
        { "c:\\a\\x.c", "X.C", -1, 0 }, // a one-letter extension brings its dot and a letter of the name
        { "c:\\a\\readme", "EXE DLL", 0, 0 },
        { "c:\\a\\xdll", "EXE DLL", -1, 0 }, // no dot: the tail is compared all the same
        // Only ASCII letters fold: e-acute and E-acute stay apart.
        { "c:\\a\\x.\xe9xe", "\xc9XE", 0, 0 },
        { "c:\\a\\x.\xe9xe", "\xe9XE", -1, 0 },
    };
    // Example: for setup.exe the three-character tail "exe" occurs in "EXE DLL", but the
    // four-character tail ".exe" does not, so only the first gives -1.
    for (const auto& c : cases) {
        EXPECT_EQ(basFile::MatchExtension(c.path, c.list), c.three) << c.path << " in " << c.list;
        EXPECT_EQ(basFile::MatchExtension4(c.path, c.list), c.four) << c.path << " in " << c.list;
    }
}

// OpenForRead returns a positive handle, and ReadBytes takes a 1-based start. Start 2, length 3 of
// "abcdef" gives "bcd", and start 0 leaves the buffer empty.
TEST_F(BasFile, HandleHelpersAndSizes)
{
    sandbox.folder().write("f.bin", "abcdef");
    EXPECT_EQ(basFile::FileSizeOf(sandbox.win("f.bin")), 6);
    EXPECT_EQ(basFile::FileSizeOf(sandbox.win("missing")), -1);

    const auto handle = basFile::OpenForRead(sandbox.win("F.bin"));
    ASSERT_GT(handle, 0);
    EXPECT_EQ(basFile::GetHandleFileSize(handle), 6);
    ByteBuffer out;
    basFile::ReadBytes(handle, 2, 3, out);
    EXPECT_EQ(std::string(out.begin(), out.end()), "bcd");
    basFile::ReadBytes(handle, 0, 3, out);
    EXPECT_TRUE(out.empty());
    basFile::CloseFileHandle(handle);
    // After the handle is closed, its size reads as -1.
    EXPECT_EQ(basFile::GetHandleFileSize(handle), -1);
}

// The position is 1-based, so XY at 3 in "abcdef" gives "abXYef". The result is -1 only when every
// byte was written. Position 0, an empty buffer or a missing folder give 0.
TEST_F(BasFile, WriteBytesAtReportsWhetherEveryByteWasWritten)
{
    const auto path = sandbox.folder().write("w.bin", "abcdef");
    EXPECT_EQ(basFile::WriteBytesAt(sandbox.win("w.bin"), 3, { 'X', 'Y' }), -1);
    EXPECT_EQ(contentOf(path), "abXYef");
    EXPECT_EQ(basFile::WriteBytesAt(sandbox.win("w.bin"), 0, { 'X' }), 0);
    EXPECT_EQ(basFile::WriteBytesAt(sandbox.win("w.bin"), 1, {}), 0);
    EXPECT_EQ(basFile::WriteBytesAt(sandbox.win("missing folder\\w.bin"), 1, { 'X' }), 0);
    // Writing at position 2 of a new file creates it and fills position 1 with a zero byte.
    EXPECT_EQ(basFile::WriteBytesAt(sandbox.win("created.bin"), 2, { 'Z' }), -1);
    EXPECT_EQ(contentOf(sandbox.folder().path() / "created.bin"), std::string("\0Z", 2));
}

// Held files are opened so that OpenForRead gives 0 for them until CloseHeldFiles releases them. A
// missing file cannot be held.
TEST_F(BasFile, HeldFilesBlockReadersUntilReleased)
{
    sandbox.folder().write("a", "1");
    sandbox.folder().write("b", "2");
    EXPECT_EQ(basFile::OpenAndHold(files, sandbox.win("a")), -1);
    EXPECT_EQ(basFile::OpenAndHold(files, sandbox.win("b")), -1);
    EXPECT_EQ(basFile::OpenAndHold(files, sandbox.win("missing")), 0);
    EXPECT_EQ(basFile::OpenForRead(sandbox.win("a")), 0);
    basFile::CloseHeldFiles(files);
    const auto handle = basFile::OpenForRead(sandbox.win("b"));
    EXPECT_GT(handle, 0);
    // A second release closes nothing opened after the first one.
    basFile::CloseHeldFiles(files);
    EXPECT_EQ(basFile::GetHandleFileSize(handle), 1);
    basFile::CloseFileHandle(handle);
}

// Two engines in one process: each releases only the files it holds.
TEST_F(BasFile, EachEngineReleasesOnlyItsOwnHeldFiles)
{
    sandbox.folder().write("mine", "1");
    sandbox.folder().write("theirs", "2");
    FileState other;
    ASSERT_EQ(basFile::OpenAndHold(files, sandbox.win("mine")), -1);
    ASSERT_EQ(basFile::OpenAndHold(other, sandbox.win("theirs")), -1);

    basFile::CloseHeldFiles(files);

    const auto mine = basFile::OpenForRead(sandbox.win("mine"));
    EXPECT_GT(mine, 0);
    basFile::CloseFileHandle(mine);
    // The other FileState still holds its file, so releasing `files` did not touch it.
    EXPECT_EQ(basFile::OpenForRead(sandbox.win("theirs")), 0);
    basFile::CloseHeldFiles(other);
    const auto theirs = basFile::OpenForRead(sandbox.win("theirs"));
    EXPECT_GT(theirs, 0);
    basFile::CloseFileHandle(theirs);
}

// FileNameOf takes the text after the last backslash, or nothing after a trailing one.
// ParentPathOf takes the text before it, so "C:\" gives "C:" and a bare name has an empty parent.
TEST_F(BasFile, FoldersAndNames)
{
    basFile::CreateFolder(sandbox.win("Quarantine"));
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.folder().path() / "Quarantine"));
    const struct {
        const char* path;
        const char* name;
        const char* parent;
    } cases[] = {
        { "C:\\dir\\file.exe", "file.exe", "C:\\dir" },
        { "C:\\dir\\", "", "C:\\dir" },
        { "C:\\", "", "C:" },
        { "file.exe", "file.exe", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(basFile::FileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(basFile::ParentPathOf(c.path), c.parent) << c.path;
    }
}

// ShowInExplorer maps the path to its host file with the stored letter case and passes it to the
// file manager set by ScopedFileManager. A path on an unmapped drive is not passed on, and once
// the scope ends, nothing more reaches the recorder.
TEST_F(BasFile, ShowInExplorerHandsTheMappedFileToTheFileManager)
{
    sandbox.folder().write("Dir/Found.exe", "x");
    std::vector<std::filesystem::path> shown;
    {
        const ovtest::ScopedFileManager manager([&](const std::filesystem::path& path) { shown.push_back(path); });
        basFile::ShowInExplorer(sandbox.win("dir\\found.exe"));
        basFile::ShowInExplorer("Q:\\elsewhere");
    }
    basFile::ShowInExplorer(sandbox.win("dir\\found.exe"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], sandbox.folder().path() / "Dir/Found.exe");
}

// OpenFileForRead opens like OpenForRead: a non-zero handle, or 0 for a missing file.
// ReadWholeFile has no size limit, reading all 140,000,001 bytes, and leaves no descriptor open.
TEST_F(BasFile, TheOlderReadersOpenLikeOpenForReadAndReadPastTheSizeLimit)
{
    const std::string bytes("MZ\0\xFF\x80 text\r\n", 11);
    sandbox.folder().write("a.bin", bytes);
    const std::int32_t handle = basFile::OpenFileForRead(sandbox.win("A.BIN"));
    ASSERT_NE(handle, 0);
    EXPECT_EQ(basFile::GetHandleFileSize(handle), 11);
    basFile::CloseFileHandle(handle);
    EXPECT_EQ(basFile::OpenFileForRead(sandbox.win("missing")), 0);

    // Counts the entries of /proc/self/fd, one per open descriptor. The iterator's own descriptor
    // is counted in both calls, so it cancels out.
    const auto openDescriptors = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    const auto before = openDescriptors();
    EXPECT_EQ(basFile::ReadWholeFile(sandbox.win("a.bin")), bytes);
    EXPECT_EQ(basFile::ReadWholeFile(sandbox.win("missing")), "");
    sandbox.folder().write("empty", "");
    EXPECT_EQ(basFile::ReadWholeFile(sandbox.win("empty")), "");
    const auto big = sandbox.folder().write("big.bin", "");
    std::filesystem::resize_file(big, 140'000'001); // sparse
    EXPECT_EQ(basFile::ReadWholeFile(sandbox.win("big.bin")).size(), 140'000'001u);
    EXPECT_EQ(openDescriptors(), before);
}
