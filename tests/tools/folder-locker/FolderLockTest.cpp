// Locking and unlocking a folder on files: the bytes and attributes each leaves, an
// earlier customisation file kept, links refused, and a failure at any step undone.
#include "tools/folder-locker/FolderLock.h"
#include "tests/tools/folder-locker/FolderSnapshot.h"
#include "tools/folder-locker/PasswordHash.h"

#include <gtest/gtest.h>

using namespace lockertest;
using namespace platform;

namespace {

// Exercises FolderLock's lock and unlock on real files in a sandbox drive, comparing
// FolderSnapshot values taken before and after. A lock writes kclck.ini with the password line and
// a Desktop.ini with the customisation text, keeps any earlier Desktop.ini as Desktop.ini.kept,
// and sets attributes, and an unlock takes these back in turn. Each file change goes through a
// FolderLock::FileSteps object, so FailingSteps can fail one chosen step and the tests can check
// that step's refusal text and that the undo leaves the folder as it was snapshotted. Line is a
// fixed line in hash form, written as the password line; no password is checked against it here.
constexpr const char* Line = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA";

// Fails the nth step it is asked for (1-based) and every step after it.
class FailingSteps final : public FolderLock::FileSteps {
public:
    // failAt counts from 1; a value of 0 or below is never reached by taken, so no step ever
    // fails.
    explicit FailingSteps(int failAt)
        : m_failAt(failAt)
    {
    }
    // Counts every step asked for, whether it failed or passed through to the real FileSteps.
    int taken = 0;
    bool writeNew(const std::string& folder, const std::string& name, const std::string& bytes, bool ownerOnly) override
    {
        // pass() is asked first and && short-circuits, so a failed step never reaches the real
        // file system.
        return pass() && FileSteps::writeNew(folder, name, bytes, ownerOnly);
    }
    bool move(const std::string& from, const std::string& to) override { return pass() && FileSteps::move(from, to); }
    bool setAttributes(const std::string& path, std::uint32_t attributes) override
    {
        return pass() && FileSteps::setAttributes(path, attributes);
    }
    bool remove(const std::string& path) override { return pass() && FileSteps::remove(path); }

private:
    // Undo steps come after the failure and must go through.
    bool pass()
    {
        // With failAt 3, steps 1 and 2 pass, step 3 fails, and steps 4 onward pass again, so the
        // undo steps that follow the failure run against real files.
        ++taken;
        if (taken == m_failAt)
            m_failed = true;
        return !(m_failed && taken == m_failAt);
    }
    int m_failAt;
    bool m_failed = false;
};

} // namespace

TEST(FolderLock, EveryLckActionWritesItsIdentifier)
{
    // Actions 1 to 6 each give an identifier, while 0, 7 and -1 give an empty CLSID value: the
    // section and key are still written.
    const std::pair<int, const char*> cases[] = {
        { 1, "{645FF040-5081-101B-9F08-00AA002F954E}" },
        { 2, "{21EC2020-3AEA-1069-A2DD-08002B30309D}" },
        { 3, "{7007ACC7-3202-11D1-AAD2-00805FC1270E}" },
        { 4, "{208D2C60-3AEA-1069-A2D7-08002B30309D}" },
        { 5, "{20D04FE0-3AEA-1069-A2D8-08002B30309D}" },
        { 6, "{2559a1f2-21d7-11d4-bdaf-00c04f60b9f0}" },
        { 0, "" },
        { 7, "" },
        { -1, "" },
    };
    // The action is streamed into the failure message so a failing case can be told apart.
    for (const auto& [action, identifier] : cases)
        EXPECT_EQ(FolderLock::CustomisationText(action), std::string("[.ShellClassInfo]\r\nCLSID=") + identifier + "\r\n")
            << action;
}

TEST(FolderLock, LockWritesBothFilesAndAttributesAndUnlockTakesThemAway)
{
    ovtest::SandboxDrive sandbox;
    sandbox.write("box\\note.txt", "mine");
    const std::string folder = ovtest::SandboxDrive::win("box");
    const auto before = Snapshot("box");
    FolderLock::FileSteps steps;

    // Both with and without hiding; unlock must bring either locked state back to the same
    // snapshot.
    for (const bool hide : { false, true }) {
        ASSERT_TRUE(FolderLock::Lock(folder, Line, 6, hide, steps).done());
        const auto locked = Snapshot("box");
        // The folder gets directory and system, with hidden added only when asked for.
        EXPECT_EQ(locked.folderAttributes, AttributeDirectory | AttributeSystem | (hide ? AttributeHidden : 0));
        EXPECT_EQ(locked.entries.at("Desktop.ini"),
            (Entry { "[.ShellClassInfo]\r\nCLSID={2559a1f2-21d7-11d4-bdaf-00c04f60b9f0}\r\n",
                AttributeHidden | AttributeSystem }));
        EXPECT_EQ(locked.entries.at("kclck.ini").bytes, std::string(Line) + "\r\n");
        // The password file must be readable and writable by its owner only.
        const auto mode = std::filesystem::status(sandbox.folder().path() / "box" / "kclck.ini").permissions();
        EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // note.txt plus the two lock files; there is no Desktop.ini.kept because the folder had no
        // Desktop.ini of its own.
        EXPECT_EQ(locked.entries.size(), 3u);
        EXPECT_EQ(FolderLock::ReadPasswordLine(folder), Line);

        ASSERT_TRUE(FolderLock::Unlock(folder, 6, steps).done());
        EXPECT_EQ(Snapshot("box"), before);
    }
}

TEST(FolderLock, AnEarlierDesktopIniComesBackWithItsAttributes)
{
    ovtest::SandboxDrive sandbox;
    // A Desktop.ini of the folder's own with hidden and read-only set; after an unlock its bytes
    // and both attributes must be back.
    sandbox.write("box\\Desktop.ini", "[.ShellClassInfo]\r\nIconResource=x.ico,0\r\n");
    const std::string folder = ovtest::SandboxDrive::win("box");
    ASSERT_TRUE(SetAttributes(folder + "\\Desktop.ini", AttributeHidden | AttributeReadOnly));
    const auto before = Snapshot("box");
    FolderLock::FileSteps steps;

    ASSERT_TRUE(FolderLock::Lock(folder, Line, 6, false, steps).done());
    EXPECT_EQ(Snapshot("box").entries.at("Desktop.ini").bytes, FolderLock::CustomisationText(6));
    ASSERT_TRUE(FolderLock::Unlock(folder, 6, steps).done());
    EXPECT_EQ(Snapshot("box"), before);

    // The lock's file edited while the folder was locked gives way to the folder's own.
    ASSERT_TRUE(FolderLock::Lock(folder, Line, 6, false, steps).done());
    // Editing the lock's Desktop.ini while locked; unlock still restores the kept one, dropping
    // the edit.
    sandbox.write("box\\Desktop.ini", "[.ShellClassInfo]\r\nchanged\r\n");
    ASSERT_TRUE(FolderLock::Unlock(folder, 6, steps).done());
    EXPECT_EQ(Snapshot("box"), before);
    // A Desktop.ini.kept left in the folder would make this lock refuse as stale.
    EXPECT_TRUE(FolderLock::Lock(folder, Line, 6, false, steps).done()) << "nothing is left behind to refuse a lock";
}

TEST(FolderLock, WithoutAnEarlierOneAnEditedDesktopIniIsTheUsersAndStays)
{
    ovtest::SandboxDrive sandbox;
    sandbox.makeFolder("box");
    const std::string folder = ovtest::SandboxDrive::win("box");
    FolderLock::FileSteps steps;
    ASSERT_TRUE(FolderLock::Lock(folder, Line, 6, false, steps).done());
    // With no kept file the edited Desktop.ini is taken as the user's, so unlock removes only
    // kclck.ini.
    sandbox.write("box\\Desktop.ini", "[.ShellClassInfo]\r\nchanged\r\n");
    ASSERT_TRUE(FolderLock::Unlock(folder, 6, steps).done());
    const auto after = Snapshot("box");
    EXPECT_EQ(after.entries.at("Desktop.ini").bytes, "[.ShellClassInfo]\r\nchanged\r\n");
    EXPECT_EQ(after.entries.count("kclck.ini"), 0u);
}

TEST(FolderLock, EachRefusalNamesItsReasonAndChangesNothing)
{
    ovtest::SandboxDrive sandbox;
    // stale holds a leftover kept file; big holds a kept file, a password line and a Desktop.ini
    // of 65537 bytes, one over the limit that unlock accepts for replacing it.
    sandbox.write("stale\\Desktop.ini.kept", "earlier");
    sandbox.write("big\\Desktop.ini.kept", "earlier");
    sandbox.write("big\\kclck.ini", std::string(Line) + "\r\n");
    sandbox.write("big\\Desktop.ini", std::string(64 * 1024 + 1, 'x'));
    struct Case {
        const char* folder;
        bool lock;
        const char* reason;
    };
    const Case cases[] = {
        { "missing", true, "The folder cannot be found." },
        { "stale", true,
            "Desktop.ini.kept is in the folder: it would be taken for the folder's own Desktop.ini. Rename or remove "
            "it, then lock again." },
        { "big", false,
            "Desktop.ini in the folder is not a file of at most 65536 bytes, so the folder's own is left as "
            "Desktop.ini.kept. Move it away, then unlock again." },
    };
    FolderLock::FileSteps steps;
    for (const auto& c : cases) {
        const std::string folder = ovtest::SandboxDrive::win(c.folder);
        const bool exists = std::filesystem::exists(sandbox.folder().path() / c.folder);
        // The missing folder cannot be snapshotted, so its empty snapshot is never compared.
        const auto before = exists ? Snapshot(c.folder) : FolderSnapshot {};
        const auto outcome
            = c.lock ? FolderLock::Lock(folder, Line, 6, false, steps) : FolderLock::Unlock(folder, 6, steps);
        // The refusal text is compared whole, so a changed wording fails the case.
        EXPECT_EQ(outcome.refusal, c.reason) << c.folder;
        if (exists) {
            EXPECT_EQ(Snapshot(c.folder), before) << c.folder;
        }
    }
}

TEST(FolderLock, AFailedStepIsNamed)
{
    ovtest::SandboxDrive sandbox;
    sandbox.write("box\\Desktop.ini", "earlier");
    const std::string folder = ovtest::SandboxDrive::win("box");
    // With an earlier Desktop.ini, lock takes five steps in this order: write kclck.ini, move
    // Desktop.ini to .kept, write Desktop.ini, set its attributes, set the folder's. Failing step
    // n gives reason n.
    const char* lockReasons[] = { "kclck.ini could not be written into the folder.",
        "The folder's Desktop.ini could not be kept as Desktop.ini.kept.",
        "Desktop.ini could not be written into the folder.", "The attributes of Desktop.ini could not be set.",
        "The folder's attributes could not be set." };
    for (int step = 1; step <= 5; ++step) {
        FailingSteps failing(step);
        // Each failed lock must undo its earlier steps, or the next pass would meet a stale kept
        // file and refuse for that instead.
        EXPECT_EQ(FolderLock::Lock(folder, Line, 6, false, failing).refusal, lockReasons[step - 1]);
    }
    FolderLock::FileSteps steps;
    // A real lock, so each failing unlock below starts from a locked folder.
    ASSERT_TRUE(FolderLock::Lock(folder, Line, 6, false, steps).done());
    // Unlock's six steps in order: clear the folder's attributes, clear Desktop.ini's, remove it,
    // move the kept file back, clear kclck.ini's attributes, remove it.
    const char* unlockReasons[] = { "The folder's attributes could not be cleared.",
        "The attributes of Desktop.ini could not be cleared.", "Desktop.ini could not be removed.",
        "The folder's own Desktop.ini could not be given back from Desktop.ini.kept.",
        "The attributes of kclck.ini could not be cleared.", "kclck.ini could not be removed." };
    for (int step = 1; step <= 6; ++step) {
        FailingSteps failing(step);
        EXPECT_EQ(FolderLock::Unlock(folder, 6, failing).refusal, unlockReasons[step - 1]);
    }
}

TEST(FolderLock, ALinkAtAnyOfTheLocksNamesIsRefusedAndNotFollowed)
{
    // A link at each of the lock's three names in turn, pointing out of the folder at
    // elsewhere.txt.
    for (const char* name : { "kclck.ini", "Desktop.ini", "Desktop.ini.kept" }) {
        ovtest::SandboxDrive sandbox;
        sandbox.write("elsewhere.txt", "keep");
        sandbox.makeFolder("box");
        std::filesystem::create_symlink(
            sandbox.folder().path() / "elsewhere.txt", sandbox.folder().path() / "box" / name);
        const auto before = Snapshot("box");
        const auto elsewhere = GetAttributes(ovtest::SandboxDrive::win("elsewhere.txt"));
        FolderLock::FileSteps steps;
        // Both lock and unlock must refuse; the checks below show the link's target was neither
        // written nor given new attributes.
        EXPECT_FALSE(FolderLock::Lock(ovtest::SandboxDrive::win("box"), Line, 6, false, steps).done()) << name;
        EXPECT_FALSE(FolderLock::Unlock(ovtest::SandboxDrive::win("box"), 6, steps).done()) << name;
        EXPECT_EQ(Snapshot("box"), before) << name;
        EXPECT_EQ(ReadAll(sandbox.folder().path() / "elsewhere.txt"), "keep");
        EXPECT_EQ(GetAttributes(ovtest::SandboxDrive::win("elsewhere.txt")), elsewhere) << name;
    }
}

TEST(FolderLock, AFailureAtAnyStepLeavesTheFolderAsItWas)
{
    // The earlier Desktop.ini adds a move step to lock and a give-back step to unlock.
    for (const bool earlier : { false, true }) {
        ovtest::SandboxDrive sandbox;
        sandbox.write("box\\note.txt", "mine");
        if (earlier)
            sandbox.write("box\\Desktop.ini", "earlier");
        const std::string folder = ovtest::SandboxDrive::win("box");
        const auto unlocked = Snapshot("box");
        int failAt = 1;
        // failAt rises until a lock succeeds, which happens once failAt is past the last step;
        // each failed attempt must leave the unlocked snapshot.
        for (;; ++failAt) {
            FailingSteps steps(failAt);
            if (FolderLock::Lock(folder, Line, 6, false, steps).done())
                break;
            EXPECT_EQ(Snapshot("box"), unlocked) << "lock failing at step " << failAt;
        }
        // failAt at the break is the first value with no failing step, so this lower bound checks
        // that the lock's steps were in fact failed one by one.
        EXPECT_GE(failAt, earlier ? 5 : 4);
        const auto locked = Snapshot("box");
        for (failAt = 1;; ++failAt) {
            FailingSteps steps(failAt);
            if (FolderLock::Unlock(folder, 6, steps).done())
                break;
            EXPECT_EQ(Snapshot("box"), locked) << "unlock failing at step " << failAt;
        }
        // Unlock has one step more than lock in each variant, so the bound is one higher.
        EXPECT_GE(failAt, earlier ? 6 : 5);
        // After the successful unlock the folder matches the snapshot taken before any lock.
        EXPECT_EQ(Snapshot("box"), unlocked);
    }
}

TEST(PasswordHash, OnlyItsOwnLineWithTheRightPasswordMatches)
{
    // Hash returns an optional, so the ASSERT stops the test before an empty result is
    // dereferenced.
    const auto line = PasswordHash::Hash("secret6");
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->starts_with("$argon2id$"));
    EXPECT_EQ(line->find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(line->find("secret6"), std::string::npos);
    // Two hashes of the same password differ, so a hash cannot be found by comparing lines.
    EXPECT_NE(PasswordHash::Hash("secret6"), line) << "each hash has its own salt";
    EXPECT_TRUE(PasswordHash::Matches(*line, "secret6"));
    EXPECT_FALSE(PasswordHash::Matches(*line, "Secret6"));
    // A line that is not in hash form never matches, even when it equals the password, and two
    // empty strings do not match either.
    EXPECT_FALSE(PasswordHash::Matches("secret6", "secret6")) << "a plain password line";
    EXPECT_FALSE(PasswordHash::Matches("", ""));
}
