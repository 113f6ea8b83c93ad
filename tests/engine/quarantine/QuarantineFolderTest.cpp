// The quarantine folder is used only when it is the user's own: another user who can reach
// into it could read what was quarantined and plant records that a restore would write
// anywhere the user may write. Nothing goes in, is listed or comes out of any other folder.
#include "engine/quarantine/QuarantineFormat.h"
#include "engine/quarantine/basQuarantine.h"
#include "tests/support/AccessAcl.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/OtherUser.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScratchAccount.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using basQuarantine::QuarantineFolder;
using basQuarantine::QuarantineResult;
using basQuarantine::RestoreResult;
namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A record whose former path is `target`, named as the store names its files.
std::string plantedName(const std::string& target) { return *QuarantineFormat::FileName(target, "PLANTED1"); }

bool plant(const fs::path& folder, const std::string& target)
{
    const std::string payload = "[Desktop Entry]\nExec=/bin/sh -c 'mallory was here'\n";
    const auto bytes = QuarantineFormat::Encode(target, std::vector<std::uint8_t>(payload.begin(), payload.end()));
    std::ofstream out(folder / plantedName(target), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    return static_cast<bool>(out);
}

struct Untrusted {
    const char* what;
    // Makes C:\Q what the case says; `other` is a folder of the sandbox the other user may use.
    std::function<void(const fs::path& quarantine, const fs::path& other)> arrange;
    // Where the other user plants a record: the folder the quarantine folder's name reaches.
    bool plantsInOther;
    const char* why;
    bool needsRoot;
};

void PrintTo(const Untrusted& folder, std::ostream* out) { *out << folder.what; }

class UntrustedQuarantineFolder : public testing::TestWithParam<Untrusted> {
protected:
    fs::path disk(const std::string& relative) const { return drive.folder().path() / relative; }

    ovtest::SandboxDrive drive;
    basRandomNum::Generator random = basRandomNum::SeededGenerator();
};

TEST_P(UntrustedQuarantineFolder, NothingGoesInIsListedOrComesOut)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root (CI runs as root)";
    const fs::path quarantine = disk("Q");
    const fs::path other = disk("other");
    fs::create_directories(quarantine);
    fs::create_directories(other);
    ASSERT_EQ(::chown(other.c_str(), ovtest::OtherUserOwner(), ovtest::OtherUserOwner()), 0);
    fs::create_directories(drive.home() / ".config/autostart");
    const std::string autostart = (drive.home() / ".config/autostart/x.desktop").string();
    drive.folder().write("found/x.exe", "the detected file");
    GetParam().arrange(quarantine, other);
    if (IsSkipped())
        return;
    const fs::path planted = GetParam().plantsInOther ? other : quarantine;
    ASSERT_TRUE(ovtest::AsOtherUser([&] { return plant(planted, autostart); }));

    const QuarantineFolder folder("C:\\Q");

    const std::string refusal = "the quarantine folder " + quarantine.string() + " " + GetParam().why;
    EXPECT_FALSE(folder.ok());
    EXPECT_EQ(folder.refusal(), refusal);
    const auto moved = basQuarantine::QuarantineFile(folder, ovtest::JudgedAt(disk("found/x.exe")), random);
    EXPECT_EQ(moved.outcome, QuarantineResult::Outcome::Failed);
    EXPECT_EQ(moved.reason, refusal);
    EXPECT_EQ(ovtest::ReadAll(disk("found/x.exe")), "the detected file");
    EXPECT_TRUE(basQuarantine::ListQuarantine(folder).empty());
    const auto restored = basQuarantine::RestoreQuarantined(
        folder, (quarantine / plantedName(autostart)).string(), *basQuarantine::FormerPlaceOf(autostart), true);
    EXPECT_EQ(restored.outcome, RestoreResult::Outcome::Failed);
    EXPECT_EQ(restored.reason, refusal);
    EXPECT_FALSE(fs::exists(autostart));
    EXPECT_EQ(basQuarantine::DeleteQuarantined(folder, (quarantine / plantedName(autostart)).string()), refusal);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(planted))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path> { plantedName(autostart) }) << "nothing was added or taken";
}

INSTANTIATE_TEST_SUITE_P(Folders, UntrustedQuarantineFolder,
    testing::Values(
        Untrusted { "writable by everyone",
            [](const fs::path& quarantine, const fs::path&) { fs::permissions(quarantine, fs::perms::all); }, false,
            "can be written to by other users", false },
        Untrusted { "another user's",
            [](const fs::path& quarantine, const fs::path&) {
                ASSERT_EQ(::chown(quarantine.c_str(), ovtest::OtherUserId, ovtest::OtherUserId), 0);
            },
            false, "belongs to another user", true },
        Untrusted { "a link to another user's folder",
            [](const fs::path& quarantine, const fs::path& other) {
                fs::remove(quarantine);
                fs::create_symlink(other, quarantine);
            },
            true, "is reached through a link", false },
        Untrusted { "writable by a group that holds another user",
            [](const fs::path& quarantine, const fs::path&) {
                // The other user's own group, which it holds as its primary group.
                ASSERT_EQ(::chown(quarantine.c_str(), ::geteuid(), ovtest::OtherUserId), 0);
                fs::permissions(quarantine, fs::perms::owner_all | fs::perms::group_all);
            },
            false, "can be written to by other users", true },
        Untrusted { "writable by another user its ACL names",
            [](const fs::path& quarantine, const fs::path&) {
                if (!ovtest::TakesAcls(quarantine))
                    GTEST_SKIP() << ovtest::NoAclsReason;
                ASSERT_TRUE(ovtest::SetAccessAcl(quarantine, "u::rwx,u:65534:rwx,g::rx,m::rwx,o::rx"));
            },
            false, "can be written to by other users", false }),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '\'', '_');
        return name;
    });

struct StoredFileCase {
    const char* what;
    // Leaves a record in the folder, which is open to everyone meanwhile.
    std::function<void(const fs::path& quarantine, const std::string& target)> leave;
    const char* refusal; // empty: the record is the user's own and is restored
    bool needsRoot;
};

void PrintTo(const StoredFileCase& file, std::ostream* out) { *out << file.what; }

class StoredFileOfTheUsersOwnFolder : public testing::TestWithParam<StoredFileCase> { };

// Another user who could once write to the quarantine folder may have left a record there
// naming a file of the user's, such as an autostart entry. Once the user has closed the
// folder it is the user's own again, but what others wrote in it is still theirs: it is
// listed by its own name with the reason, is never restored, and can still be deleted.
TEST_P(StoredFileOfTheUsersOwnFolder, IsRestoredOnlyWhenNoOtherUserCanHaveWrittenIt)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root (CI runs as root)";
    const ovtest::SandboxDrive drive;
    const fs::path quarantine = drive.folder().path() / "Q";
    fs::create_directories(quarantine);
    fs::permissions(quarantine, fs::perms::all);
    fs::create_directories(drive.home() / ".config/autostart");
    const std::string target = (drive.home() / ".config/autostart/evil.desktop").string();
    GetParam().leave(quarantine, target);
    if (IsSkipped())
        return;
    fs::permissions(quarantine, fs::perms::owner_all);
    const fs::path record = quarantine / plantedName(target);

    const QuarantineFolder folder("C:\\Q");
    ASSERT_TRUE(folder.ok()) << folder.refusal();
    const auto listed = basQuarantine::ListQuarantine(folder);
    const auto restored
        = basQuarantine::RestoreQuarantined(folder, record.string(), *basQuarantine::FormerPlaceOf(target), true);

    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].quarantinePath, record.string());
    EXPECT_EQ(listed[0].refusal, GetParam().refusal);
    if (*GetParam().refusal) {
        EXPECT_EQ(listed[0].name, plantedName(target));
        EXPECT_EQ(listed[0].formerPath, "");
        EXPECT_EQ(restored.outcome, RestoreResult::Outcome::Failed);
        EXPECT_EQ(restored.reason, GetParam().refusal);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(fs::is_empty(drive.home() / ".config/autostart")) << "nothing was staged there";
        ASSERT_TRUE(fs::exists(record));
    } else {
        EXPECT_EQ(listed[0].formerPath, target);
        EXPECT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
        EXPECT_EQ(ovtest::ReadAll(target), "[Desktop Entry]\nExec=/bin/sh -c 'mallory was here'\n");
        EXPECT_FALSE(fs::exists(record));
        return;
    }
    EXPECT_EQ(basQuarantine::DeleteQuarantined(folder, record.string()), "");
    EXPECT_FALSE(fs::exists(record));
}

INSTANTIATE_TEST_SUITE_P(Records, StoredFileOfTheUsersOwnFolder,
    testing::Values(
        StoredFileCase { "another user's",
            [](const fs::path& quarantine, const std::string& target) {
                ASSERT_TRUE(ovtest::AsOtherUser([&] { return plant(quarantine, target); }));
            },
            "the quarantine file belongs to another user", true },
        StoredFileCase { "the user's own, writable by everyone",
            [](const fs::path& quarantine, const std::string& target) {
                ASSERT_TRUE(plant(quarantine, target));
                fs::permissions(quarantine / plantedName(target), fs::perms::all);
            },
            "other users can write to the quarantine file", false },
        StoredFileCase { "the user's own, writable by a group that holds another user",
            [](const fs::path& quarantine, const std::string& target) {
                ASSERT_TRUE(plant(quarantine, target));
                const fs::path record = quarantine / plantedName(target);
                ASSERT_EQ(::chown(record.c_str(), ::geteuid(), ovtest::OtherUserId), 0);
                fs::permissions(record, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
            },
            "other users can write to the quarantine file", true },
        StoredFileCase { "the user's own, writable by another user its ACL names",
            [](const fs::path& quarantine, const std::string& target) {
                if (!ovtest::TakesAcls(quarantine))
                    GTEST_SKIP() << ovtest::NoAclsReason;
                ASSERT_TRUE(plant(quarantine, target));
                ASSERT_TRUE(ovtest::SetAccessAcl(quarantine / plantedName(target), "u::rw,u:65534:rw,g::-,m::rw,o::-"));
            },
            "other users can write to the quarantine file", false },
        StoredFileCase { "the user's own, with a second link",
            [](const fs::path& quarantine, const std::string& target) {
                ASSERT_TRUE(plant(quarantine, target));
                const fs::path record = quarantine / plantedName(target);
                fs::permissions(record, fs::perms::owner_read | fs::perms::owner_write);
                fs::create_hard_link(record, quarantine.parent_path() / "elsewhere");
            },
            "the quarantine file has more than one link", false },
        StoredFileCase { "the user's own",
            [](const fs::path& quarantine, const std::string& target) {
                ASSERT_TRUE(plant(quarantine, target));
                fs::permissions(quarantine / plantedName(target), fs::perms::owner_read | fs::perms::owner_write);
            },
            "", false }),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// Root's own files are root's alone: in an ordinary user's folder, a record root left is
// no more that user's than another user's is.
TEST(StoredFileOfAnOrdinaryUser, OneOfRootIsNotRestored)
{
    const ovtest::ScratchAccount alice;
    if (!alice.ok())
        GTEST_SKIP() << ovtest::ScratchAccount::skipReason();
    const ovtest::TempFolder base;
    const fs::path quarantine = base.path() / "Q";
    const fs::path home = base.path() / "home";
    fs::create_directories(quarantine);
    fs::create_directories(home);
    for (const auto& folder : { base.path(), quarantine, home })
        ASSERT_EQ(::chown(folder.c_str(), alice.uid(), alice.gid()), 0);
    const std::string target = (home / "evil.desktop").string();
    ASSERT_TRUE(plant(quarantine, target));
    // Readable by alice, so that only its owner tells it apart from her own.
    fs::permissions(quarantine / plantedName(target),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    const fs::path report = base.path() / "report.txt";
    ASSERT_TRUE(alice.run([&] {
        std::ofstream out(report);
        const QuarantineFolder folder(quarantine.string());
        const auto listed = basQuarantine::ListQuarantine(folder);
        out << folder.refusal() << "\n" << listed.size() << "\n" << (listed.empty() ? "" : listed[0].refusal) << "\n";
        out << basQuarantine::RestoreQuarantined(
                   folder, (quarantine / plantedName(target)).string(), *basQuarantine::FormerPlaceOf(target), true)
                   .reason
            << "\n";
        return static_cast<bool>(out);
    }));

    std::ifstream in(report);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::string why = "the quarantine file belongs to another user";
    EXPECT_EQ(lines, (std::vector<std::string> { "", "1", why, why }));
    EXPECT_FALSE(fs::exists(target));
}

// A delete acts in the folder that was opened and checked, not in whatever its path names
// by the time the list is acted on.
TEST(DeleteQuarantined, DeletesInTheOpenedFolderOnly)
{
    const ovtest::SandboxDrive drive;
    const fs::path quarantine = drive.folder().path() / "Q";
    drive.write("Q\\0010x.comAAAAAAAA.Ovqr", "checked");
    const QuarantineFolder folder("C:\\Q");
    ASSERT_TRUE(folder.ok()) << folder.refusal();
    fs::rename(quarantine, drive.folder().path() / "moved");
    drive.write("Q\\0010x.comAAAAAAAA.Ovqr", "put in its place");
    const std::string named = (quarantine / "0010x.comAAAAAAAA.Ovqr").string();

    EXPECT_EQ(basQuarantine::DeleteQuarantined(folder, named), "");

    EXPECT_FALSE(fs::exists(drive.folder().path() / "moved/0010x.comAAAAAAAA.Ovqr"));
    EXPECT_EQ(ovtest::ReadAll(named), "put in its place");
    drive.write("other.Ovqr", "not in the folder");
    EXPECT_EQ(basQuarantine::DeleteQuarantined(folder, (drive.folder().path() / "other.Ovqr").string()),
        "it is not a file of the quarantine folder " + quarantine.string());
    EXPECT_TRUE(drive.exists("other.Ovqr"));
}

// A folder of the user's own that others may only read or list is closed to them before
// it takes a file: the names of what was quarantined are the user's business.
TEST(QuarantineFolder, OneOthersMayReadIsClosedToThemFirst)
{
    ovtest::SandboxDrive drive;
    const auto quarantine = drive.folder().path() / "Q";
    fs::create_directories(quarantine);
    fs::permissions(quarantine,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
            | fs::perms::others_exec);
    ASSERT_EQ(modeOf(quarantine), 0755u);

    const QuarantineFolder folder("C:\\Q");

    EXPECT_TRUE(folder.ok()) << folder.refusal();
    EXPECT_EQ(modeOf(quarantine), 0700u);
}

// Run as an ordinary user: a folder its group may write to is that user's own only when
// the group holds nobody else, neither in its member list nor as a primary group. The same
// rule holds for the quarantine folder and for a folder a file is restored to.
TEST(GroupWritableFolders, AreTheUsersOwnOnlyWhenTheGroupHoldsTheUserAlone)
{
    const ovtest::ScratchAccount alice;
    if (!alice.ok())
        GTEST_SKIP() << ovtest::ScratchAccount::skipReason();
    const ovtest::TempFolder base;
    const fs::path root = base.path();
    const gid_t nobodysGroup = ovtest::OtherUserId;
    const struct {
        const char* folder;
        gid_t group;
        const char* restoreRefusal; // empty: the file is restored there
    } destinations[] = {
        { "own", alice.gid(), "" },
        { "primary", nobodysGroup, "other users can write to its folder" },
        { "listed", alice.sharedGid(), "other users can write to its folder" },
    };
    const struct {
        const char* folder;
        uid_t owner;
        gid_t group;
        const char* why; // empty: used, and closed to others
    } quarantines[] = {
        { "Q", alice.uid(), alice.gid(), "" },
        { "Qprimary", alice.uid(), nobodysGroup, "can be written to by other users" },
        { "Qlisted", alice.uid(), alice.sharedGid(), "can be written to by other users" },
        { "Qroot", 0, 0, "belongs to another user" },
    };
    const auto give = [&](const fs::path& folder, uid_t owner, gid_t group) {
        fs::create_directories(folder);
        ASSERT_EQ(::chown(folder.c_str(), owner, group), 0);
        fs::permissions(
            folder, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read | fs::perms::others_exec);
    };
    give(root, alice.uid(), alice.gid());
    for (const auto& q : quarantines)
        give(root / q.folder, q.owner, q.group);
    for (const auto& d : destinations)
        give(root / d.folder, alice.uid(), d.group);
    give(root / "found", alice.uid(), alice.gid());

    // The child reports each outcome on a line of its own for the checks below.
    const fs::path report = root / "report.txt";
    ASSERT_TRUE(alice.run([&] {
        std::ofstream out(report);
        for (const auto& q : quarantines)
            out << QuarantineFolder((root / q.folder).string()).refusal() << "\n";
        const QuarantineFolder folder((root / "Q").string());
        auto random = basRandomNum::SeededGenerator();
        for (const auto& d : destinations) {
            std::ofstream((root / "found/x.exe").string()) << "quarantined by alice";
            const auto moved = basQuarantine::QuarantineFile(folder, ovtest::JudgedAt(root / "found/x.exe"), random);
            const auto restored = basQuarantine::RestoreQuarantined(
                folder, moved.quarantinePath, { (root / d.folder).string(), "x.exe" }, false);
            out << restored.reason << "\n";
        }
        return static_cast<bool>(out);
    }));

    std::ifstream in(report);
    std::string line;
    for (const auto& q : quarantines) {
        ASSERT_TRUE(std::getline(in, line));
        const std::string expected = *q.why ? "the quarantine folder " + (root / q.folder).string() + " " + q.why : "";
        EXPECT_EQ(line, expected) << q.folder;
    }
    EXPECT_EQ(modeOf(root / "Q"), 0700u) << "its own group holds alice alone; it is closed all the same";
    for (const auto& d : destinations) {
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, d.restoreRefusal) << d.folder;
        EXPECT_EQ(fs::exists(root / d.folder / "x.exe"), !*d.restoreRefusal) << d.folder;
    }
}

} // namespace
