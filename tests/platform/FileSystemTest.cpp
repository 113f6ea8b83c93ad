// Whole-file operations: listing for the walks, copies and deletes with Windows outcomes.
#include "platform/FileSystem.h"
#include "platform/Attributes.h"
#include "platform/FileHandles.h"
#include "tests/support/AccessAcl.h"
#include "tests/support/SandboxDrive.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Reads the whole file as bytes; a file that can't be opened gives an empty string, so a target
// that was never made reads as "".
std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Returns the first entry whose name matches byte for byte, case included, or nullptr when none
// does, so callers assert on the pointer before using it.
const FolderEntry* entryNamed(const FolderListing& listing, const std::string& name)
{
    const auto it = std::find_if(
        listing.entries.begin(), listing.entries.end(), [&](const FolderEntry& e) { return e.name == name; });
    return it == listing.entries.end() ? nullptr : &*it;
}

} // namespace

TEST(ListFolder, ReportsFilesFoldersLinksAndRawNames)
{
    ovtest::SandboxDrive sandbox;
    sandbox.folder().write("top/file.exe", "12345");
    sandbox.folder().makeFolder("top/sub");
    const std::string latin1Name = "caf\xE9.txt"; // not valid UTF-8
    sandbox.folder().write("top/" + latin1Name, "");
    // The link points back at the sandbox root, a folder cycle, which the listing must report
    // without following.
    std::filesystem::create_directory_symlink(sandbox.folder().path(), sandbox.folder().path() / "top/loop");

    // "TOP" reaches the folder created as "top" only through a case-blind match of the
    // Windows-style path.
    const auto listing = ListFolder(sandbox.win("TOP"));
    ASSERT_TRUE(listing.ok);
    // Four entries for the four names created shows that "." and ".." are not listed.
    ASSERT_EQ(listing.entries.size(), 4u);
    const auto* file = entryNamed(listing, "file.exe");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->isFolder);
    const auto* sub = entryNamed(listing, "sub");
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isFolder);
    EXPECT_FALSE(sub->isLink);
    const auto* loop = entryNamed(listing, "loop");
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->isFolder);
    EXPECT_TRUE(loop->isLink);
    // The name that is not valid UTF-8 comes back with its raw bytes, found by exact comparison.
    EXPECT_TRUE(entryNamed(listing, latin1Name));
}

TEST(ListFolder, GivesTheRealFolderThatEntryNamesFollow)
{
    ovtest::SandboxDrive sandbox;
    // On disk this makes a folder whose own name holds a backslash, under "Top".
    sandbox.folder().write("Top/odd\\name/inner.exe", "x");

    // Found in another letter case, the folder's real path is the one on disk.
    const auto top = ListFolder(sandbox.win("TOP"));
    ASSERT_TRUE(top.ok);
    // The real folder is the on-disk spelling and ends in "/", so an entry name can be appended
    // straight to it.
    EXPECT_EQ(top.realFolder, (sandbox.folder().path() / "Top").string() + "/");
    ASSERT_EQ(top.entries.size(), 1u);

    // A name holding a backslash is reached only after the real folder.
    EXPECT_FALSE(ListFolder(sandbox.win("Top\\odd\\name")).ok);
    // Appending the raw entry name to the real folder gives a host path in which the backslash
    // stays part of the name.
    const auto odd = ListFolder(top.realFolder + top.entries[0].name);
    ASSERT_TRUE(odd.ok);
    // The real folder keeps the backslash inside its last part and again ends in "/".
    EXPECT_EQ(odd.realFolder, top.realFolder + "odd\\name/");
    ASSERT_EQ(odd.entries.size(), 1u);
    EXPECT_EQ(odd.entries[0].name, "inner.exe");
}

TEST(ListFolder, MissingOrUnreadableFolderIsAnError)
{
    ovtest::SandboxDrive sandbox;
    sandbox.folder().write("file", "x");
    // Checks both that the listing failed and that its error is exactly the given one, not merely
    // some failure.
    const auto expectError = [](const FolderListing& listing, std::errc error) {
        EXPECT_FALSE(listing.ok);
        EXPECT_EQ(listing.error, std::make_error_code(error));
    };
    expectError(ListFolder(sandbox.win("missing")), std::errc::no_such_file_or_directory);
    expectError(ListFolder(sandbox.win("file")), std::errc::not_a_directory);
    // A drive letter the sandbox does not provide reads as missing rather than as another error.
    expectError(ListFolder("Q:\\"), std::errc::no_such_file_or_directory);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder whatever its permissions";
    const auto closed = sandbox.folder().makeFolder("closed");
    ::chmod(closed.c_str(), 0);
    expectError(ListFolder(sandbox.win("closed")), std::errc::permission_denied);
}

// Whether users other than the one walking (root aside) could put something in place of a
// listed entry: the walk opens such a folder's files only once it knows what they are.
TEST(ListFolder, SaysWhetherOthersMayChangeAWalkedFolder)
{
    ovtest::TempFolder folder;
    // Any uid other than our own serves; the one case that uses it is skipped when chown is
    // refused.
    const uid_t someoneElse = ::geteuid() + 4242;
    // Cases with an ACL run only where the file system keeps ACLs; the others run everywhere.
    const bool takesAcls = ovtest::TakesAcls(folder.path());
    // Write for the group (0775) or others (0757), even with the sticky bit (01777), a named ACL
    // user or group with write, or an owner other than us each let others change entries; 0755 and
    // a named user limited to read and search do not.
    const struct {
        mode_t mode;
        const char* acl; // put on after the mode, where the file system keeps ACLs
        bool ownedBySomeoneElse;
        bool othersMayChange;
    } cases[] = {
        { 0755, nullptr, false, false },
        { 0775, nullptr, false, true },
        { 0757, nullptr, false, true },
        { 01777, nullptr, false, true },
        { 0700, "u::rwx,u:65534:rwx,g::-,m::rwx,o::-", false, true },
        { 0700, "u::rwx,g::-,g:65534:rwx,m::rwx,o::-", false, true },
        { 0700, "u::rwx,u:65534:rx,g::-,m::rx,o::-", false, false },
        { 0755, nullptr, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.acl ? std::string(" ") + c.acl : "")
            + (c.ownedBySomeoneElse ? " owned by someone else" : ""));
        // ACL cases are passed over, not failed, on file systems without ACLs.
        if (c.acl && !takesAcls)
            continue;
        // Every case reuses the one folder, so each sets its mode afresh before any ACL is laid on
        // it.
        ASSERT_EQ(::chmod(folder.path().c_str(), c.mode), 0);
        if (c.acl) {
            ASSERT_TRUE(ovtest::SetAccessAcl(folder.path(), c.acl));
        }
        // A gid of -1 leaves the group as it is; only the owner moves.
        if (c.ownedBySomeoneElse && ::chown(folder.path().c_str(), someoneElse, static_cast<gid_t>(-1)) != 0)
            GTEST_SKIP() << "giving a folder away takes root (CI runs as root)";
        // Only the listing's verdict on whether others may change its entries is checked.
        EXPECT_EQ(ListWalkedFolder(folder.path().string(), std::nullopt).othersMayChangeEntries, c.othersMayChange);
    }
}

TEST(CopyFile, ReplacesTheTargetWhole)
{
    ovtest::SandboxDrive sandbox;
    sandbox.folder().write("src", "short");
    const auto target = sandbox.folder().write("dst", "a much longer old content");
    // With the last argument true, an existing target makes the copy fail and leaves the target as
    // it was.
    EXPECT_FALSE(CopyFile(sandbox.win("src"), sandbox.win("dst"), true));
    // With it false the copy replaces the target, named here in another case; the content reading
    // "short" shows the longer old bytes were cut off, not partly overwritten.
    EXPECT_TRUE(CopyFile(sandbox.win("src"), sandbox.win("DST"), false));
    EXPECT_EQ(contentOf(target), "short");
}

TEST(CopyFile, RefusesWhatWindowsRefuses)
{
    ovtest::SandboxDrive sandbox;
    const auto source = sandbox.folder().write("src", "data");
    const auto locked = sandbox.folder().write("locked", "keep");
    // The read-only attribute makes the copy onto "locked" fail and keeps its content.
    ASSERT_TRUE(SetAttributes(sandbox.win("locked"), AttributeReadOnly));
    EXPECT_FALSE(CopyFile(sandbox.win("src"), sandbox.win("locked"), false));
    EXPECT_EQ(contentOf(locked), "keep");
    // A copy of a file onto itself fails and leaves its data intact.
    EXPECT_FALSE(CopyFile(sandbox.win("src"), sandbox.win("src"), false));
    EXPECT_EQ(contentOf(source), "data");
    // A missing target folder and a missing source both fail, and the check below shows neither
    // left a "dst" behind.
    EXPECT_FALSE(CopyFile(sandbox.win("src"), sandbox.win("no folder\\dst"), false));
    EXPECT_FALSE(CopyFile(sandbox.win("missing"), sandbox.win("dst"), false));
    EXPECT_FALSE(std::filesystem::exists(sandbox.folder().path() / "dst"));
}

TEST(DeleteFile, RefusesReadOnlyFilesFoldersAndFilesHeldWithoutDeleteSharing)
{
    ovtest::SandboxDrive sandbox;
    sandbox.folder().write("ro", "x");
    sandbox.folder().write("held", "x");
    sandbox.folder().makeFolder("dir");
    ASSERT_TRUE(SetAttributes(sandbox.win("ro"), AttributeReadOnly));
    // A read-only file, a folder and a missing name are each refused.
    EXPECT_FALSE(DeleteFile(sandbox.win("ro")));
    EXPECT_FALSE(DeleteFile(sandbox.win("dir")));
    EXPECT_FALSE(DeleteFile(sandbox.win("missing")));

    // The handle shares reading only, so a delete while it is open fails; a handle above zero
    // means the open succeeded.
    const auto handle = OpenFileHandle(sandbox.win("held"), AccessRead, FileDisposition::OpenExisting, ShareRead);
    ASSERT_GT(handle, 0);
    EXPECT_FALSE(DeleteFile(sandbox.win("held")));
    CloseFileHandle(handle);
    // Once the handle is closed the delete succeeds, through a case-blind match of "HELD".
    EXPECT_TRUE(DeleteFile(sandbox.win("HELD")));
    EXPECT_FALSE(std::filesystem::exists(sandbox.folder().path() / "held"));
}

TEST(FileSystem, ExistenceFoldersAndStoredNames)
{
    ovtest::SandboxDrive sandbox;
    sandbox.folder().write("Dir/File.TXT", "x");
    EXPECT_TRUE(PathExists(sandbox.win("dir\\file.txt")));
    EXPECT_FALSE(IsDirectory(sandbox.win("dir\\file.txt")));
    EXPECT_TRUE(IsDirectory(sandbox.win("DIR")));
    EXPECT_FALSE(PathExists(sandbox.win("dir\\other")));
    // StoredName gives the name in the case kept on disk, and nothing for a path that doesn't
    // exist.
    EXPECT_EQ(StoredName(sandbox.win("dir\\file.txt")), "File.TXT");
    EXPECT_FALSE(StoredName(sandbox.win("dir\\other")));
    EXPECT_TRUE(CreateFolder(sandbox.win("dir\\New")));
    // CreateFolder fails on a name that already exists and, below, when a parent such as "a\b" is
    // missing, so it makes one folder only.
    EXPECT_FALSE(CreateFolder(sandbox.win("dir\\New")));
    EXPECT_FALSE(CreateFolder(sandbox.win("a\\b\\c")));
    EXPECT_TRUE(IsDirectory(sandbox.win("dir\\new")));
}

TEST(MoveFile, MovesAFileOrALinkItselfAndNeverOntoATakenName)
{
    ovtest::SandboxDrive sandbox;
    const auto root = sandbox.folder().path();
    sandbox.folder().write("a", "one");
    sandbox.folder().write("b", "two");
    // A move onto a taken name fails and leaves "b" with its own content.
    EXPECT_FALSE(MoveFile(sandbox.win("a"), sandbox.win("b")));
    EXPECT_EQ(contentOf(root / "b"), "two");
    EXPECT_TRUE(MoveFile(sandbox.win("a"), sandbox.win("c")));
    EXPECT_EQ(contentOf(root / "c"), "one");
    EXPECT_FALSE(std::filesystem::exists(root / "a"));
    std::filesystem::create_symlink(root / "b", root / "link");
    // The link itself is moved: "moved" is still a symlink and the file it points at is unchanged.
    EXPECT_TRUE(MoveFile(sandbox.win("link"), sandbox.win("moved")));
    EXPECT_TRUE(std::filesystem::is_symlink(root / "moved"));
    EXPECT_EQ(contentOf(root / "b"), "two");
    // A source that doesn't exist makes the move fail.
    EXPECT_FALSE(MoveFile(sandbox.win("missing"), sandbox.win("d")));
}
