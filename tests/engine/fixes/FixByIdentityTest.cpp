// Fixes act on the file that was judged: another user who swaps the detected file, or a
// folder above it, between the scan and the click gets nothing of the victim's touched,
// and a link that was scanned is acted on as the file it led to.
#include "engine/checksums/basChecksum.h"
#include "engine/files/basFile.h"
#include "engine/fixes/basFix.h"
#include "engine/verdict/basEqualizer.h"
#include "tests/engine/fixes/FixTest.h"
#include "tests/support/AntivirusTestFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/OtherUser.h"
#include "tests/support/RecordingScanWindow.h"
#include "tests/support/SandboxDrive.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The other user's change between the scan and the fix. Either the bait becomes a link to the
// victim, its folder becomes a link to the victim's folder, the bait is replaced by a new file, or
// the bait is appended to.
enum class Swap { FileForLink, FolderForLink, FileForAnother, FileWrittenTo };

// One victim and one bait per case, each case in a folder of its own.
struct Scene {
    fs::path folder;
    fs::path victim() const { return folder / "victim/x.exe"; }
    fs::path found() const { return folder / "shared/found"; }
    fs::path bait() const { return found() / "x.exe"; }
};

// No write bit for anyone. Each fix must leave this mode unchanged on the victim.
constexpr auto VictimMode = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read;

class FixByIdentity : public ovtest::FixTest {
protected:
    // Others may pass through the sandbox root but not list or write it. The Detected label starts
    // at one file so the test can check that a refused fix leaves it alone.
    void SetUp() override
    {
        fs::permissions(root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        window.labels[ScanLabel::Detected] = ": 1 File[s]";
    }

    fs::path root() const { return drive.folder().path(); }

    // The victim's program, read-only, beside a folder every user may write (as /tmp)
    // that holds a folder of the other user's with the bait the scan judged.
    Scene makeScene(const std::string& name) const
    {
        const Scene scene { root() / name };
        fs::create_directories(scene.victim().parent_path());
        // A copy of /bin/sleep, so the victim can run as a process while the fix is tried.
        fs::copy_file("/bin/sleep", scene.victim());
        fs::permissions(scene.victim(), VictimMode);
        fs::permissions(scene.folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directories(scene.found());
        // The shared folder is writable by all but carries the sticky bit. The other user may
        // rename their own folder there, but nothing belonging to others.
        fs::permissions(scene.found().parent_path(), fs::perms::all | fs::perms::sticky_bit);
        std::ofstream(scene.bait()) << "the bait the scan judged";
        // found and bait belong to the other user, who can then unlink, rename or write them in
        // swap.
        for (const auto& path : { scene.found(), scene.bait() })
            EXPECT_EQ(::chown(path.c_str(), ovtest::OtherUserOwner(), ovtest::OtherUserOwner()), 0);
        return scene;
    }

    static void swap(const Scene& scene, Swap how)
    {
        const std::string found = scene.found(), bait = scene.bait(), victim = scene.victim();
        // The steps run as the other user, and a failed step makes the lambda return false and the
        // assertion fail. The rename keeps the old folder, and the link takes its name, so the
        // judged path now leads to victim/x.exe.
        ASSERT_TRUE(ovtest::AsOtherUser([&] {
            switch (how) {
            case Swap::FileForLink:
                return ::unlink(bait.c_str()) == 0 && ::symlink(victim.c_str(), bait.c_str()) == 0;
            case Swap::FolderForLink:
                return ::rename(found.c_str(), (found + ".old").c_str()) == 0
                    && ::symlink(fs::path(victim).parent_path().c_str(), found.c_str()) == 0;
            case Swap::FileForAnother:
                return ::unlink(bait.c_str()) == 0 && static_cast<bool>(std::ofstream(bait) << "a clean document");
            case Swap::FileWrittenTo:
                return static_cast<bool>(std::ofstream(bait, std::ios::app) << " and the user's own lines");
            }
            return false;
        }));
    }

};

// Every fix mode and action meets every kind of change, sixteen cases, each in a fresh scene of
// its own.
TEST_F(FixByIdentity, ASwapBetweenScanAndFixTouchesNothingAndSaysSo)
{
    const struct {
        const char* what;
        std::int32_t mode, action;
    } fixes[] = { { "Fix All > Delete", 0, 0 }, { "Fix Checked > Delete", 1, 0 }, { "Fix All > Quarantine", 0, 1 },
        { "Fix Checked > Quarantine", 1, 1 } };
    const struct {
        const char* what;
        Swap swap;
    } swaps[] = { { "file made a link", Swap::FileForLink }, { "folder made a link", Swap::FolderForLink },
        { "file replaced", Swap::FileForAnother }, { "file written to", Swap::FileWrittenTo } };
    int number = 0;
    for (const auto& swap : swaps) {
        for (const auto& fix : fixes) {
            SCOPED_TRACE(std::string(swap.what) + ", " + fix.what);
            const Scene scene = makeScene("case" + std::to_string(++number));
            const auto victimSize = fs::file_size(scene.victim());
            // The victim runs for 30 seconds during the fix and must still be running afterwards.
            auto running = ovtest::ChildProcess::Run(scene.victim(), { "30" });
            // The row is made from the bait before the swap, so it describes the file as the scan
            // judged it.
            lists.rows = { { ovtest::JudgedAt(scene.bait()), true } };

            FixByIdentity::swap(scene, swap.swap);
            basFix::FixItems(target, fix.mode, ResultList::ScanResults, fix.action);

            // Each change must give this status and icon, and leave the victim with the same size
            // and mode, nothing in quarantine and the Detected count kept.
            EXPECT_EQ(lists.rows[0].status, "File Changed, Not Fixed !");
            EXPECT_EQ(lists.rows[0].icon, 2);
            EXPECT_EQ(window.labels[ScanLabel::Detected], ": 1 File[s]");
            EXPECT_TRUE(running.running());
            ASSERT_TRUE(fs::exists(scene.victim()));
            EXPECT_EQ(fs::file_size(scene.victim()), victimSize);
            EXPECT_EQ(fs::status(scene.victim()).permissions() & fs::perms::all, VictimMode);
            EXPECT_EQ(quarantined(), 0u);
            // For these two changes the bait is still a regular file at its path after the fix, so
            // the fix neither removed nor replaced it.
            if (swap.swap == Swap::FileForAnother || swap.swap == Swap::FileWrittenTo) {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scene.bait())));
            }
        }
    }
}

// The test file's checksum is added as a signature. Each action then fixes the real file reached
// through a link: the row names the real path, the real file goes, and the link stays.
TEST_F(FixByIdentity, AFileScannedThroughALinkIsFixedAsTheFileItLedTo)
{
    EngineState engine;
    {
        const auto sample = drive.folder().write("sample.com", std::string(ovtest::AntivirusTestFile));
        const std::int32_t handle = basFile::OpenForRead(sample.string());
        std::string checksum = basChecksum::SampleChecksum(sample.string(), handle);
        if (checksum.find_first_not_of('0') == std::string::npos)
            checksum = basChecksum::PowerChecksum(sample.string(), handle);
        engine.signatures.add(checksum, "EICAR-Test-File");
        basFile::CloseFileHandle(handle);
    }
    const fs::path link = root() / "links/eicar.com";
    fs::create_directories(link.parent_path());
    for (const std::int32_t action : { 0, 1 }) {
        SCOPED_TRACE(action);
        const fs::path real = drive.folder().write("real/eicar.com", std::string(ovtest::AntivirusTestFile));
        // Remade on each pass because the previous fix removed the file it led to. On the first
        // pass remove finds nothing and returns false without throwing.
        fs::remove(link);
        fs::create_symlink(real, link);
        window.rows.clear();
        // CheckFile gets the link's Windows path and its host path. The row it adds names the real
        // file in lower case and carries its host path.
        basEqualizer::CheckFile(engine, window, "C:\\links\\eicar.com", link.string());
        ASSERT_EQ(window.rows.size(), 1u);
        EXPECT_EQ(window.rows[0].path, "c:\\real\\eicar.com");
        EXPECT_EQ(window.rows[0].file.path, real.string());

        lists.rows = { { window.rows[0].file, true } };
        basFix::FixItems(target, 1, ResultList::ScanResults, action);

        EXPECT_EQ(lists.rows[0].status, action == 0 ? "Success !" : "Moved To Qurantine");
        EXPECT_FALSE(fs::exists(real));
        EXPECT_TRUE(fs::is_symlink(link));
    }
    // Only action 1 quarantines, so after both passes one item is in quarantine.
    EXPECT_EQ(quarantined(), 1u);
}

} // namespace
