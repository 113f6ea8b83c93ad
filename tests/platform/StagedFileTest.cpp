// Staged files: out of sight until complete, in place in one step, and a temporary name
// left by a crash removed at the program's next start.
#include "platform/StagedFile.h"

#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::StagedFile;

std::string read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> names(const std::filesystem::path& folder)
{
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
}

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

bool unnamedFilesWork(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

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
    ASSERT_TRUE(staged.write(bytesOf("whole")) && staged.sync());
    EXPECT_TRUE(names(folder.path()).empty());
    ASSERT_EQ(staged.placeNew("done.txt"), StagedFile::Placed::Done);
    EXPECT_EQ(names(folder.path()), std::vector<std::string> { "done.txt" });
    EXPECT_EQ(read(folder.path() / "done.txt"), "whole");
}

TEST(StagedFile, PlacesANewNameOnlyWhereNoneIsAndReplacesOnlyWhenAsked)
{
    for (const bool named : { false, true }) {
        const bool previous = platform::SetStagedFilesNamed(named);
        ovtest::TempFolder folder;
        folder.write("taken", "old");
        {
            StagedFile staged(folder.path(), StagedFile::Access::OwnerOnly);
            ASSERT_TRUE(staged.write(bytesOf("new")));
            EXPECT_EQ(staged.placeNew("taken"), StagedFile::Placed::Exists);
            EXPECT_EQ(read(folder.path() / "taken"), "old");
            ASSERT_EQ(staged.replaceEntry(folder.path() / "taken"), StagedFile::Placed::Done);
        }
        EXPECT_EQ(read(folder.path() / "taken"), "new") << named;
        EXPECT_EQ(std::filesystem::status(folder.path() / "taken").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        {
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
        if (!c.named && !unnamedFilesWork(folder.path()))
            continue;
        const bool previous = platform::SetStagedFilesNamed(c.named);
        const pid_t child = ::fork();
        if (child == 0) {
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

TEST(ReplaceFile, ALinkIsWrittenThroughAndStays)
{
    ovtest::TempFolder folder;
    const auto target = folder.write("real/file.xml", "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_directory(folder.path() / "config");
    std::filesystem::create_symlink("../real/file.xml", folder.path() / "config" / "file.xml");

    ASSERT_TRUE(platform::ReplaceFile(folder.path() / "config" / "file.xml", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "config" / "file.xml"));
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(names(folder.path() / "real"), std::vector<std::string> { "file.xml" });
}

TEST(ReplaceFile, AReaderOfTheOldFileKeepsReadingTheOldBytes)
{
    ovtest::TempFolder folder;
    const auto file = folder.write("settings.ini", std::string(10000, 'o'));
    std::ifstream reader(file, std::ios::binary);
    ASSERT_TRUE(platform::ReplaceFile(file, "n"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), std::string(10000, 'o'));
    EXPECT_EQ(read(file), "n");
}

} // namespace
