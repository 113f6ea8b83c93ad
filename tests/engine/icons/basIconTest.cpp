// Icon check: the suspect-icon table, the checksum of the saved picture, and which
// files get a picture at all.
#include "engine/icons/basIcon.h"
#include "engine/files/basFile.h"
#include "engine/flags/OvFlags.h"
#include "tests/platform/icons/builder/IconImageBuilder.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/WorkingFolderFault.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

using ovtest::SandboxDrive;

namespace {

// The files written and removed in a folder while the object lives.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(m_fd, folder.c_str(), IN_CLOSE_WRITE | IN_DELETE);
    }
    ~FolderWatch() { ::close(m_fd); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // "written <name>" and "removed <name>" in the order they happened.
    std::vector<std::string> events() const
    {
        std::vector<std::string> seen;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                seen.push_back(std::string(event->mask & IN_DELETE ? "removed " : "written ") + event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return seen;
    }

private:
    int m_fd;
};

class IconCheck : public testing::Test {
protected:
    IconCheck() { basIcon::InitIconChecksums(state); }

    // A program image whose small icon is green inside a transparent frame and
    // whose large icon is red.
    std::string writeProgram(const std::string& name)
    {
        drive.folder().write(name,
            ovtest::buildImageWithIcons(
                { ovtest::framedIcon(32, 24, 0xFF0000), ovtest::framedIcon(16, 24, 0x00FF00) }));
        return SandboxDrive::win(name);
    }

    // Makes the table hold the checksum of the given picture file.
    void suspect(const std::vector<std::uint8_t>& picture)
    {
        drive.folder().write("expected.bmp", picture);
        state.IconChecksums[3] = basIcon::FileChecksum(state, SandboxDrive::win("expected.bmp"));
    }

    SandboxDrive drive;
    IconState state;
    platform::IconCanvas box { 17, 17 };
};

TEST_F(IconCheck, TableEntriesAreFoundExactly)
{
    const std::pair<const char*, std::int16_t> cases[] = {
        { "15A550412FF69A", OvTrue },
        { "1888F08178DF96", OvTrue },
        { "179B281181FE83", OvTrue }, // held twice, at 4 and 5
        { "15a550412ff69a", OvFalse },
        { "15A550412FF69", OvFalse },
        { "", OvFalse },
        { "00", OvFalse },
    };
    for (const auto& [checksum, expected] : cases)
        EXPECT_EQ(basIcon::IsIconChecksum(state, checksum), expected) << checksum;
}

TEST_F(IconCheck, FileChecksumIsThePowerChecksumOrDoubleZero)
{
    drive.folder().write("abc.bin", std::string("abc"));
    EXPECT_EQ(basIcon::FileChecksum(state, SandboxDrive::win("abc.bin")), "119980");
    EXPECT_EQ(basIcon::FileChecksum(state, SandboxDrive::win("missing.bin")), "00");
}

TEST_F(IconCheck, DrawsTheSmallIconAndSavesThePictureForItsChecksum)
{
    const std::string program = writeProgram("tool.exe");
    suspect(ovtest::framedIconPicture(0x00FF00));
    EXPECT_EQ(basIcon::CheckFileIcon(state, program, box), OvTrue);
    EXPECT_EQ(box.pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(box.pixel(1, 1), 0x00FF00u);
    EXPECT_EQ(box.pixel(14, 14), 0x00FF00u);
    EXPECT_EQ(box.pixel(16, 16), 0xFFFFFFu);

    // The same picture with a grey inside is not that icon. (A red one would be: the
    // checksum sums byte values and does not see which channel holds them.)
    suspect(ovtest::framedIconPicture(0x404040));
    EXPECT_EQ(basIcon::CheckFileIcon(state, program, box), OvFalse);
}

// A program's icon is read in pieces: from the bytes the handle holds, from further in
// the file, or from a mapping when one resource is larger than a read may be.
TEST_F(IconCheck, ProgramsOfEverySizeGiveTheirIcon)
{
    suspect(ovtest::framedIconPicture(0x00FF00));
    struct Layout {
        std::size_t trailingInResource;
        std::size_t trailingInFile;
    };
    for (const auto& [inResource, inFile] :
        { Layout { 0, 0 }, Layout { 0, 1'200'000 }, Layout { 100'000, 0 }, Layout { 1'200'000, 0 } }) {
        auto small = ovtest::framedIcon(16, 24, 0x00FF00);
        small.trailing = inResource;
        auto image = ovtest::buildImageWithIcons({ ovtest::framedIcon(32, 24, 0xFF0000), small });
        image.resize(image.size() + inFile, 0);
        drive.folder().write("padded.exe", image);
        EXPECT_EQ(basIcon::CheckFileIcon(state, SandboxDrive::win("padded.exe"), box), OvTrue)
            << inResource << " " << inFile;
    }
}

TEST_F(IconCheck, OnlyProgramImagesAreLookedAt)
{
    const std::string program = writeProgram("tool.exe");
    suspect(ovtest::framedIconPicture(0x00FF00));
    const std::int32_t handle = basFile::OpenForRead(program);
    EXPECT_EQ(basIcon::CheckIcon(state, OvFalse, program, handle, box), OvFalse);
    EXPECT_EQ(basIcon::CheckIcon(state, OvTrue, program, handle, box), OvTrue);
    EXPECT_EQ(basFile::GetHandleFileSize(handle),
        static_cast<std::int32_t>(std::filesystem::file_size(drive.folder().path() / "tool.exe")))
        << "the verdict's handle stays open";
    basFile::CloseFileHandle(handle);
}

// The picture's file lives in memory: the check writes nothing to the working folder or
// to a fixed place of the disk, and still answers when no folder can be written at all.
TEST_F(IconCheck, ThePictureNeedsNoFolder)
{
    const std::string program = writeProgram("tool.exe");
    drive.folder().write("plain.exe", ovtest::buildImageWithIcons({}));
    suspect(ovtest::framedIconPicture(0x00FF00));
    const auto folder = ovtest::WorkingFolder();
    {
        const FolderWatch watch(folder);
        EXPECT_EQ(basIcon::CheckFileIcon(state, program, box), OvTrue);
        EXPECT_TRUE(watch.events().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(drive.folder().path() / "ico.tmp")) << "nothing on the drive's root";
    {
        const ovtest::UnusableWorkingFolder broken;
        EXPECT_EQ(basIcon::CheckFileIcon(state, program, box), OvTrue);
    }

    box.drawIcon(platform::IconImage { 1, 1, { 0 }, { 0 }, false }, 0, 0);
    const FolderWatch watch(folder);
    const std::int32_t handle = basFile::OpenForRead(SandboxDrive::win("plain.exe"));
    EXPECT_EQ(basIcon::CheckIcon(state, OvTrue, SandboxDrive::win("plain.exe"), handle, box), OvFalse);
    basFile::CloseFileHandle(handle);
    EXPECT_TRUE(watch.events().empty());
    EXPECT_EQ(box.pixel(0, 0), 0xFFFFFFu) << "the picture is cleared first";
}

} // namespace
