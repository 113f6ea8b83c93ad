// Staged files: out of sight until complete, in place in one step, and a temporary name
// left by a crash removed at the program's next start.
#include "platform/StagedFile.h"

#include "platform/FileReplacement.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::StagedFile;

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The names are sorted so comparisons do not depend on directory order. Leftover temporary names
// are listed too, which lets the tests see them.
std::vector<std::string> names(const std::filesystem::path& folder)
{
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
}

// Only a view over the text's bytes is returned, so the text must outlive the span.
std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

// Opens an unnamed O_TMPFILE file in the folder and closes it at once, leaving nothing behind. A
// failure means that file system cannot stage without a name, and the tests that need this skip
// that case.
bool unnamedFilesWork(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// For its lifetime this forces staged files to take a temporary name, then restores the setting it
// found. SetStagedFilesNamed returns the previous setting, which the member keeps.
class NamedStagedFiles {
public:
    NamedStagedFiles()
        : m_previous(platform::SetStagedFilesNamed(true))
    {
    }
    ~NamedStagedFiles() { platform::SetStagedFilesNamed(m_previous); }

private:
    bool m_previous;
};

TEST(StagedFile, HasNoNameInItsFolderUntilItIsPutInPlace)
{
    ovtest::TempFolder folder;
    if (!unnamedFilesWork(folder.path()))
        GTEST_SKIP() << "the temporary folder's file system has no unnamed files";
    StagedFile staged(folder.path(), StagedFile::Access::Default);
    // Even after writing and syncing, the folder lists nothing until the file is placed.
    ASSERT_TRUE(staged.write(bytesOf("whole")) && staged.sync());
    EXPECT_TRUE(names(folder.path()).empty());
    ASSERT_EQ(staged.placeNew("done.txt"), StagedFile::Placed::Done);
    EXPECT_EQ(names(folder.path()), std::vector<std::string> { "done.txt" });
    EXPECT_EQ(read(folder.path() / "done.txt"), "whole");
}

TEST(StagedFile, PlacesANewNameOnlyWhereNoneIsAndReplacesOnlyWhenAsked)
{
    // Each check runs once with unnamed staging and once with named staging.
    for (const bool named : { false, true }) {
        const bool previous = platform::SetStagedFilesNamed(named);
        ovtest::TempFolder folder;
        folder.write("taken", "old");
        {
            StagedFile staged(folder.path(), StagedFile::Access::OwnerOnly);
            ASSERT_TRUE(staged.write(bytesOf("new")));
            // placeNew will not take a name that exists, and the old content stays.
            EXPECT_EQ(staged.placeNew("taken"), StagedFile::Placed::Exists);
            EXPECT_EQ(read(folder.path() / "taken"), "old");
            // The inner block ends here, so the file is placed before the staged object is
            // destroyed.
            ASSERT_EQ(staged.replaceEntry(folder.path() / "taken"), StagedFile::Placed::Done);
        }
        EXPECT_EQ(read(folder.path() / "taken"), "new") << named;
        // OwnerOnly gives the placed file mode 0600.
        EXPECT_EQ(std::filesystem::status(folder.path() / "taken").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        {
            // A staged file destroyed without being placed leaves no entry, named or not.
            StagedFile dropped(folder.path(), StagedFile::Access::Default);
            ASSERT_TRUE(dropped.write(bytesOf("never placed")));
        }
        EXPECT_EQ(names(folder.path()), std::vector<std::string> { "taken" }) << named;
        platform::SetStagedFilesNamed(previous);
    }
}

// A run killed while a staged file has a temporary name leaves that name behind: while it
// was written (a file system without unnamed files), or between the name an unnamed file
// takes to replace another and the rename that puts it in place (here the rename fails
// and the run ends before it could clean up). The next start removes it.
TEST(StagedFile, ATemporaryNameLeftByAKilledRunIsRemovedAtTheNextStart)
{
    ovtest::TempFolder folder;
    struct Case {
        const char* what;
        bool named;
        bool replacing;
    };
    for (const Case c : { Case { "named while written", true, false }, Case { "named to replace", false, true } }) {
        // The unnamed case is skipped where that file system has no unnamed files.
        if (!c.named && !unnamedFilesWork(folder.path()))
            continue;
        const bool previous = platform::SetStagedFilesNamed(c.named);
        const pid_t child = ::fork();
        if (child == 0) {
            // _exit skips destructors and exit handlers, so the child leaves its temporary name
            // just as a killed run would.
            StagedFile staged(folder.path(), StagedFile::Access::Default);
            if (!staged.write(bytesOf("half")))
                ::_exit(2);
            // A target in a missing folder: the replace fails and the temporary name stays.
            if (c.replacing && staged.replaceEntry(folder.path() / "missing" / "target") != StagedFile::Placed::Failed)
                ::_exit(3);
            ::_exit(names(folder.path()).size() == 1 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
        ASSERT_EQ(names(folder.path()).size(), 1u) << c.what;
        EXPECT_TRUE(names(folder.path())[0].starts_with(StagedFile::TempPrefix)) << c.what;

        // One of this run's own, still being written, stays.
        const NamedStagedFiles ownNamed;
        // This process's own named file, still being written, is the second entry.
        // RemoveLeftoverStagedFiles must remove only the dead run's entry, and the own file can
        // still be placed afterwards.
        StagedFile own(folder.path(), StagedFile::Access::Default);
        ASSERT_EQ(names(folder.path()).size(), 2u) << c.what;
        platform::RemoveLeftoverStagedFiles();
        EXPECT_EQ(names(folder.path()).size(), 1u) << c.what;
        ASSERT_EQ(own.placeNew("kept"), StagedFile::Placed::Done) << c.what;
        EXPECT_EQ(names(folder.path()), std::vector<std::string> { "kept" }) << c.what;
        std::filesystem::remove(folder.path() / "kept");
        platform::SetStagedFilesNamed(previous);
    }
}

// Whoever could put a link at the name, the file it names is never written: the
// replacement is refused, and both stay as they were, on either kind of staged file.
TEST(ReplaceFile, ALinkOrAnythingButAFileAtTheNameIsRefusedAndLeftAsItWas)
{
    using Make = void (*)(const std::filesystem::path& at, const std::filesystem::path& victim);
    // Each case builds something other than a plain file at the name and gives the refusal
    // expected for it.
    const struct {
        const char* what;
        Make make;
        std::error_code refusal;
    } cases[] = {
        { "link to a file", [](const auto& at, const auto& victim) { std::filesystem::create_symlink(victim, at); },
            make_error_code(platform::PlaceRefusal::Link) },
        { "relative link", [](const auto& at, const auto&) { std::filesystem::create_symlink("../real/file.ini", at); },
            make_error_code(platform::PlaceRefusal::Link) },
        { "link to nowhere", [](const auto& at, const auto&) { std::filesystem::create_symlink("missing", at); },
            make_error_code(platform::PlaceRefusal::Link) },
        { "FIFO", [](const auto& at, const auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
            make_error_code(platform::PlaceRefusal::NotAFile) },
        { "folder", [](const auto& at, const auto&) { std::filesystem::create_directory(at); },
            make_error_code(platform::PlaceRefusal::NotAFile) },
    };
    for (const bool named : { false, true }) {
        const bool previous = platform::SetStagedFilesNamed(named);
        for (const auto& c : cases) {
            ovtest::TempFolder folder;
            // The victim lies outside the shared folder with mode 0640, so any write through a
            // link, or a mode change, would show.
            const auto victim = folder.write("real/file.ini", "the user's own");
            std::filesystem::permissions(victim, std::filesystem::perms(0640));
            std::filesystem::create_directory(folder.path() / "shared");
            const auto at = folder.path() / "shared" / "file.ini";
            c.make(at, victim);
            // symlink_status looks at the entry itself, not its target, so a link is compared as a
            // link.
            const auto kind = std::filesystem::symlink_status(at).type();

            EXPECT_EQ(platform::ReplaceFile(at, "ten settings lines"), c.refusal) << c.what;
            EXPECT_EQ(read(victim), "the user's own") << c.what;
            EXPECT_EQ(std::filesystem::status(victim).permissions(), std::filesystem::perms(0640)) << c.what;
            EXPECT_EQ(std::filesystem::symlink_status(at).type(), kind) << c.what;
            // No temporary name is left beside the refused entry.
            EXPECT_EQ(names(folder.path() / "shared"), std::vector<std::string> { "file.ini" }) << c.what;
        }
        platform::SetStagedFilesNamed(previous);
    }
}

// The name is looked at when the replacement starts and again when it takes the name: a
// link put there while the new content was being written is not followed either.
TEST(ReplaceFile, ALinkPutAtTheNameWhileTheContentIsWrittenIsNotFollowed)
{
    ovtest::TempFolder folder;
    const auto victim = folder.write("victim", "the user's own");
    const auto at = folder.write("file.ini", "old");
    // The name is checked here, when the replacement starts, while it is still a plain file.
    platform::FileReplacement replacement(at);
    ASSERT_TRUE(replacement.ok());
    ASSERT_TRUE(replacement.write(bytesOf("new")));
    // The plain file is swapped for a link after the content is written and before the commit.
    std::filesystem::remove(at);
    std::filesystem::create_symlink(victim, at);

    // The commit checks the name again and refuses with Link, and error() reports why.
    EXPECT_FALSE(replacement.commit());
    EXPECT_EQ(replacement.error(), make_error_code(platform::PlaceRefusal::Link));
    EXPECT_EQ(read(victim), "the user's own");
    EXPECT_TRUE(std::filesystem::is_symlink(at));
}

TEST(ReplaceFile, APlainFileIsReplacedAndKeepsItsPermissions)
{
    ovtest::TempFolder folder;
    const auto file = folder.write("file.ini", "old");
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    // Success is an empty error_code, and the replaced file keeps its mode 0640.
    EXPECT_EQ(platform::ReplaceFile(file, "new"), std::error_code());
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
    // A name that does not exist yet is created.
    EXPECT_EQ(platform::ReplaceFile(folder.path() / "made.ini", "made"), std::error_code());
    EXPECT_EQ(read(folder.path() / "made.ini"), "made");
    // No temporary names are left.
    EXPECT_EQ(names(folder.path()), (std::vector<std::string> { "file.ini", "made.ini" }));
}

TEST(ReplaceFile, AReaderOfTheOldFileKeepsReadingTheOldBytes)
{
    ovtest::TempFolder folder;
    const auto file = folder.write("settings.ini", std::string(10000, 'o'));
    // The stream is opened on the old file before the replacement.
    std::ifstream reader(file, std::ios::binary);
    ASSERT_EQ(platform::ReplaceFile(file, "n"), std::error_code());
    // The old bytes are still read in full through that stream, so the new content was not written
    // into the old file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), std::string(10000, 'o'));
    EXPECT_EQ(read(file), "n");
}

} // namespace
