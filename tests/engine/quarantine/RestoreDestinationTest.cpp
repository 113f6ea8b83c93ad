// A restore goes only into the folder its record names, reached without following links,
// and only into a folder that no other user controls: a folder of the record swapped for
// a link between the quarantine and the restore leads nowhere.
#include "engine/quarantine/basQuarantine.h"
#include "tests/support/AccessAcl.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/SandboxDrive.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using basQuarantine::QuarantineFolder;
using basQuarantine::QuarantineResult;
using basQuarantine::RestoreResult;
namespace fs = std::filesystem;

// One swap case. The source file is quarantined, change alters the drive, then the restore must
// fail with reason. needsRoot marks cases that chown a folder.
struct Swap {
    const char* what;
    const char* source; // below the drive, quarantined first
    // What is done to the drive between the quarantine and the restore.
    std::function<void(const fs::path& root)> change;
    const char* reason;
    bool needsRoot;
};

class RestoreDestination : public testing::TestWithParam<Swap> {
protected:
    fs::path disk(const std::string& relative) const { return drive.folder().path() / relative; }
    // Counts a folder's direct entries, so the test can see that the restore added nothing to it.
    std::size_t count(const fs::path& folder) const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    ovtest::SandboxDrive drive;
    basRandomNum::Generator random = basRandomNum::SeededGenerator();
};

// Deletes the folder with its contents and puts a symlink to target at its path, so the recorded
// path now runs through a link.
void swapForLink(const fs::path& folder, const fs::path& target)
{
    fs::remove_all(folder);
    fs::create_symlink(target, folder);
}

// Both a plain restore and a replacing one (last argument true) must fail with the expected
// reason, report the real source path, leave victim unchanged and keep the quarantine file.
TEST_P(RestoreDestination, RefusesAndTouchesNothing)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root (CI runs as root)";
    drive.folder().makeFolder("Q");
    // victim starts with .bashrc and the empty folder sub, the state the checks at the end compare
    // against.
    drive.folder().write("victim/.bashrc", "the victim's own");
    drive.folder().makeFolder("victim/sub");
    drive.folder().write(GetParam().source, "bait");
    const auto moved
        = basQuarantine::QuarantineFile(QuarantineFolder("C:\\Q"), ovtest::JudgedAt(disk(GetParam().source)), random);
    ASSERT_EQ(moved.outcome, QuarantineResult::Outcome::Moved) << moved.reason;

    GetParam().change(drive.folder().path());
    // A GTEST_SKIP inside change only leaves the lambda, so the test must check here whether it
    // was skipped.
    if (IsSkipped())
        return;
    const auto entries = basQuarantine::ListQuarantine(QuarantineFolder("C:\\Q"));
    ASSERT_EQ(entries.size(), 1u);
    const auto place = basQuarantine::FormerPlaceOf(entries[0].formerPath);
    ASSERT_TRUE(place);
    const auto first
        = basQuarantine::RestoreQuarantined(QuarantineFolder("C:\\Q"), entries[0].quarantinePath, *place, false);
    const auto replacing
        = basQuarantine::RestoreQuarantined(QuarantineFolder("C:\\Q"), entries[0].quarantinePath, *place, true);

    for (const auto& result : { first, replacing }) {
        EXPECT_EQ(result.outcome, RestoreResult::Outcome::Failed);
        EXPECT_EQ(result.reason, GetParam().reason);
        EXPECT_EQ(result.destination, disk(GetParam().source).string()) << "the questions name the real path";
    }
    EXPECT_EQ(ovtest::ReadAll(disk("victim/.bashrc")), "the victim's own");
    // Two entries, .bashrc and sub. A third would be a file the restore wrote through the link.
    EXPECT_EQ(count(disk("victim")), 2u);
    EXPECT_EQ(count(disk("victim/sub")), 0u);
    EXPECT_TRUE(fs::exists(entries[0].quarantinePath)) << "the quarantined file is kept";
}

INSTANTIATE_TEST_SUITE_P(BetweenQuarantineAndRestore, RestoreDestination,
    testing::Values(
        Swap { "its folder a link", "shared/.bashrc",
            [](const fs::path& root) { swapForLink(root / "shared", root / "victim"); },
            "a link stands in the path of its folder", false },
        Swap { "a folder above a link", "shared/sub/x.desktop",
            [](const fs::path& root) { swapForLink(root / "shared", root / "victim"); },
            "a link stands in the path of its folder", false },
        Swap { "the name a link", "shared/.bashrc",
            [](const fs::path& root) { fs::create_symlink(root / "victim/.bashrc", root / "shared/.bashrc"); },
            "a link stands at the destination", false },
        Swap { "its folder another user's", "shared/x.desktop",
            [](const fs::path& root) {
                // Gives the folder to uid and gid 4321, not the process's own, which needs root.
                ASSERT_EQ(::chown((root / "shared").c_str(), 4321, 4321), 0);
            },
            "its folder belongs to another user", true },
        Swap { "its folder writable by everyone", "shared/x.desktop",
            [](const fs::path& root) { fs::permissions(root / "shared", fs::perms::all); },
            "other users can write to its folder", false },
        Swap { "its folder writable by another user its ACL names", "shared/x.desktop",
            [](const fs::path& root) {
                if (!ovtest::TakesAcls(root))
                    GTEST_SKIP() << ovtest::NoAclsReason;
                // The mode bits alone show others only rx, but the ACL entry u:65534:rwx, with the
                // mask m::rwx letting it take effect, lets that user write.
                ASSERT_TRUE(ovtest::SetAccessAcl(root / "shared", "u::rwx,u:65534:rwx,g::rx,m::rwx,o::rx"));
            },
            "other users can write to its folder", false }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so spaces and apostrophes
        // become underscores.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '\'', '_');
        return name;
    });

} // namespace
