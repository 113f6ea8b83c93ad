// Each defence of a fix against a file swapped between its verdict and the click, alone:
// every case here is one that only that defence stops, so that none hides behind another.
// The entry is never followed, the folder is reached without links, the entry is checked
// once more right before it is unlinked, and the verdict's stamp is taken before the check
// reads the file.
#include "engine/fixes/basFix.h"
#include "engine/verdict/basEqualizer.h"
#include "platform/JudgedEntry.h"
#include "tests/engine/fixes/FixTest.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/WaitingWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using ScopedBeforeUnlinkStep = ovtest::ScopedSeam<platform::EntryStep, &platform::SetBeforeUnlinkStep>;

constexpr const char* Changed = "File Changed, Not Fixed !";

std::string read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FixDefences : public ovtest::FixTest {
protected:
    fs::path root() const { return drive.folder().path(); }

    // Fixes the one row with the action (0 Delete, 1 Quarantine).
    void fix(const platform::JudgedFile& file, std::int32_t action)
    {
        lists.rows = { { file, true } };
        basFix::FixItems(target, 1, ResultList::ScanResults, action);
    }
};

// A link that leads to the judged file itself stands where the file was judged: the entry
// is a link, and no fix goes through it. Only the entry's open without following it sees
// this: the file the link leads to is the judged one, unchanged.
TEST_F(FixDefences, ALinkToTheJudgedFileItselfIsNoJudgedEntry)
{
    for (const std::int32_t action : { 0, 1 }) {
        SCOPED_TRACE(action);
        const fs::path real = drive.folder().write("case" + std::to_string(action) + "/real.exe", "the judged file");
        const fs::path link = real.parent_path() / "judged.exe";
        fs::create_symlink(real, link);
        platform::JudgedFile judged = ovtest::JudgedAt(real);
        judged.path = link.string();

        platform::JudgedEntry entry(judged);
        EXPECT_EQ(entry.check(), platform::JudgedEntry::State::Changed);
        auto state = platform::JudgedEntry::State::Same;
        EXPECT_EQ(entry.openForRead(state), -1);
        EXPECT_EQ(state, platform::JudgedEntry::State::Changed);

        fix(judged, action);
        EXPECT_EQ(lists.rows[0].status, Changed);
        EXPECT_EQ(read(real), "the judged file");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(quarantined(), 0u);
    }
}

// A FIFO renamed over the judged file once the fix has checked it, before it reads the file
// to keep it: what stands there is found changed without being opened, which would release
// the writer waiting on it.
TEST_F(FixDefences, AFifoInPlaceOfTheJudgedFileIsNeverOpened)
{
    const fs::path judgedAt = drive.folder().write("fifo/judged.exe", "the judged file");
    const platform::JudgedFile judged = ovtest::JudgedAt(judgedAt);
    platform::JudgedEntry entry(judged);
    ASSERT_EQ(entry.check(), platform::JudgedEntry::State::Same);
    fs::remove(judgedAt);
    ASSERT_EQ(::mkfifo(judgedAt.c_str(), 0600), 0);
    const ovtest::WaitingWriter writer(judgedAt);

    auto state = platform::JudgedEntry::State::Same;
    EXPECT_EQ(entry.openForRead(state), -1);
    EXPECT_EQ(state, platform::JudgedEntry::State::Changed);
    EXPECT_FALSE(writer.releasedWithin(std::chrono::milliseconds(200)));
}

// The judged file's folder put aside and a link to it in its place: the same file stands
// at the same path, unchanged, but the path now passes through a link, which another user
// could point anywhere. Only the folder walk without links sees this.
TEST_F(FixDefences, AFolderLinkLeadingBackToTheSameFolderIsNoWayToTheFile)
{
    for (const std::int32_t action : { 0, 1 }) {
        SCOPED_TRACE(action);
        const fs::path file = drive.folder().write("case" + std::to_string(action) + "/found/x.exe", "judged");
        const platform::JudgedFile judged = ovtest::JudgedAt(file);
        const fs::path folder = file.parent_path();
        fs::rename(folder, folder.string() + ".old");
        fs::create_directory_symlink(folder.filename().string() + ".old", folder);
        ASSERT_EQ(ovtest::JudgedAt(file).stamp, judged.stamp);

        fix(judged, action);

        EXPECT_EQ(lists.rows[0].status, Changed);
        EXPECT_EQ(read(file), "judged");
        EXPECT_EQ(quarantined(), 0u);
    }
}

// Another file put in the entry's place after the fix found the judged file there and
// before it unlinks the name: only the check right before the unlink sees it.
TEST_F(FixDefences, AFileSwappedInJustBeforeTheUnlinkIsKept)
{
    const fs::path file = drive.folder().write("x.exe", "judged");
    const fs::path other = drive.folder().write("other.exe", "the user's own document");
    const platform::JudgedFile judged = ovtest::JudgedAt(file);
    int steps = 0;
    const ScopedBeforeUnlinkStep swap([&] {
        ++steps;
        fs::rename(other, file);
    });

    fix(judged, 0);

    EXPECT_EQ(steps, 1);
    EXPECT_EQ(lists.rows[0].status, Changed);
    EXPECT_EQ(read(file), "the user's own document");
}

// A file written to while the check reads it was judged as it was before: its verdict's
// stamp is the state before the first byte was read, so the fix finds another file and
// keeps what was written. The window's events, which the checks let run, do the writing.
TEST_F(FixDefences, AFileWrittenWhileItIsJudgedIsNotFixedAsJudged)
{
    // A script of digits alone is judged an obfuscated one; its count lets events run.
    const fs::path file = drive.folder().write("dropper.vbs", std::string(20000, '7'));
    EngineState engine;
    window.settings[Switch::Heuristics] = true;
    // The first turn comes as the file is opened; the next ones while its text is counted.
    int turns = 0;
    {
        const ovtest::ScopedEventPump writer([&] {
            if (++turns == 2)
                std::ofstream(file, std::ios::app) << " and the user's own lines";
        });
        basEqualizer::CheckFile(engine, window, "C:\\dropper.vbs", file.string());
    }
    ASSERT_GE(turns, 2) << "the check let no events run while it read";
    ASSERT_EQ(window.rows.size(), 1u);

    fix(window.rows[0].file, 0);

    EXPECT_EQ(lists.rows[0].status, Changed);
    EXPECT_TRUE(read(file).ends_with(" and the user's own lines"));
}

} // namespace
