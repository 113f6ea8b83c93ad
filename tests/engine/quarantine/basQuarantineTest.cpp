// Quarantining, listing and restoring files on a sandbox drive.
#include "engine/quarantine/basQuarantine.h"
#include "engine/quarantine/QuarantineFormat.h"
#include "engine/signatures/HuffmanCodec.h"
#include "platform/StagedFile.h"
#include "tests/support/JudgedFiles.h"
#include "tests/support/SandboxDrive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using basQuarantine::QuarantineFolder;
using basQuarantine::QuarantineResult;
using basQuarantine::RestoreResult;
using Bytes = std::vector<std::uint8_t>;

class QuarantineStore : public testing::Test {
protected:
    void SetUp() override { drive.folder().makeFolder("Q"); }

    std::filesystem::path disk(const std::string& relative) const { return drive.folder().path() / relative; }
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(disk("Q")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    QuarantineResult quarantine(const std::string& winPath)
    {
        return basQuarantine::QuarantineFile(QuarantineFolder(Folder), ovtest::JudgedAtWindowsPath(winPath), random);
    }
    // A quarantine file written by hand: the path, then the payload's bytes as code page units.
    std::string plant(const std::string& name, const std::string& path, const Bytes& payload) const
    {
        const auto bytes = QuarantineFormat::Encode(path, payload);
        drive.folder().write("Q/" + name, *bytes);
        return std::string(Folder) + "\\" + name;
    }

    static constexpr const char* Folder = "C:\\Q";
    ovtest::SandboxDrive drive;
    basRandomNum::Generator random = basRandomNum::SeededGenerator();
};

TEST_F(QuarantineStore, QuarantineListAndRestoreToTheFormerPath)
{
    // 3000 bytes cycling through 0..12, e.g. i = 0, 1, 2, 3 gives 0, 7, 1, 8; the repetition is
    // what lets the packer shrink it.
    std::string content(3000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 7) % 13); // compresses: stored as an "HE3" container
    drive.folder().write("a/x.exe", content);

    const auto moved = quarantine("C:\\a\\x.exe");
    ASSERT_EQ(moved.outcome, QuarantineResult::Outcome::Moved) << moved.reason;
    EXPECT_FALSE(std::filesystem::exists(disk("a/x.exe")));
    const auto names = folderNames();
    ASSERT_EQ(names.size(), 1u);
    // The record holds the real path, as UTF-16LE.
    const std::string real = disk("a/x.exe").string();
    char digits[8];
    // Four zero-padded digits of the real path's length: a real path of 37 bytes gives 0037.
    std::snprintf(digits, sizeof digits, "%04zu", real.size());
    // After the digits come the file name, the 7 or 8 capitals and digits of the random part, then
    // .Ovqr.
    EXPECT_TRUE(std::regex_match(names[0], std::regex(std::string(digits) + "x\\.exe[A-Z0-9]{7,8}\\.Ovqr"))) << names[0];
    EXPECT_EQ(moved.quarantinePath, disk("Q/" + names[0]).string());
    struct stat info { };
    ASSERT_EQ(::stat(disk("Q/" + names[0]).c_str(), &info), 0);
    // The quarantine file is readable and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string stored = ovtest::ReadAll(disk("Q/" + names[0]));
    std::string realUnits;
    // Each byte of the ASCII path followed by a zero byte is its UTF-16LE unit, e.g. '/' becomes
    // '/' then a zero.
    for (const char c : real)
        realUnits += std::string { c, '\0' };
    EXPECT_EQ(stored.substr(0, realUnits.size()), realUnits);
    // Right after the path come the container's first four bytes, H, E, 3 and carriage return,
    // each widened to two bytes the same way.
    EXPECT_EQ(stored.substr(realUnits.size(), 8), std::string("H\0E\0" "3\0\r\0", 8));

    const auto entries = basQuarantine::ListQuarantine(QuarantineFolder(Folder));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "x.exe");
    // The listing reads the former path back out of the record and takes the name from its last
    // part.
    EXPECT_EQ(entries[0].formerPath, real);
    EXPECT_EQ(entries[0].quarantinePath, moved.quarantinePath);

    // FormerPlaceOf splits the former path into folder and name; false keeps an existing file at
    // the destination from being replaced.
    const auto restored = basQuarantine::RestoreQuarantined(
        QuarantineFolder(Folder), moved.quarantinePath, *basQuarantine::FormerPlaceOf(entries[0].formerPath), false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), content);
    // A successful restore removes the quarantine file, leaving Q empty.
    EXPECT_TRUE(folderNames().empty());
}

// A source of several pieces is written piece by piece, to the bytes the whole file would
// give: its path, then its whole container.
TEST_F(QuarantineStore, FileOfSeveralPiecesIsRecordedAsAWholeBufferWouldBe)
{
    // A fixed seed makes the 2.5 MB content the same on every run.
    std::mt19937 random(3);
    std::string content(2'500'000, '\0');
    for (auto& byte : content)
        byte = static_cast<char>(random() % 50 == 0 ? random() : random() % 16);
    drive.folder().write("a/big.bin", content);

    const auto moved = quarantine("C:\\a\\big.bin");

    ASSERT_EQ(moved.outcome, QuarantineResult::Outcome::Moved) << moved.reason;
    // The expected record is built from the whole buffer at once; the piece-by-piece write must
    // give the same bytes.
    const auto expected = QuarantineFormat::Encode(
        disk("a/big.bin").string(), HuffmanCodec::pack(Bytes(content.begin(), content.end())));
    ASSERT_TRUE(expected);
    EXPECT_EQ(ovtest::ReadAll(moved.quarantinePath), std::string(expected->begin(), expected->end()));
    const auto restored = basQuarantine::RestoreQuarantined(
        QuarantineFolder(Folder), moved.quarantinePath, { "C:\\a", "big.bin" }, false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(ovtest::ReadAll(disk("a/big.bin")), content);
}

// A folder that cannot be flushed may lose the file's new name at a power loss: the move
// keeps the file where it was and leaves no copy, the restore keeps the quarantine file.
TEST_F(QuarantineStore, AFolderThatCannotBeFlushedFailsTheMoveAndTheRestore)
{
    drive.folder().write("a/x.exe", "payload");
    // Every folder flush reports an I/O error while this fault is set.
    const auto unflushable = [] { return std::make_error_code(std::errc::io_error); };

    // SetSyncFault hands back the fault it replaces; putting that back straight after the call
    // confines the failure to this one quarantine.
    auto previous = platform::SetSyncFault(unflushable);
    const auto refused = quarantine("C:\\a\\x.exe");
    platform::SetSyncFault(previous);
    EXPECT_EQ(refused.outcome, QuarantineResult::Outcome::Failed);
    EXPECT_TRUE(refused.quarantinePath.empty());
    EXPECT_NE(refused.reason.find("could not be flushed"), std::string::npos) << refused.reason;
    // The source keeps its content, and no record is left in Q.
    EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), "payload");
    EXPECT_TRUE(folderNames().empty());

    // Without the fault the same file quarantines, which gives a record for the restore half of
    // the test.
    const auto moved = quarantine("C:\\a\\x.exe");
    ASSERT_EQ(moved.outcome, QuarantineResult::Outcome::Moved) << moved.reason;
    previous = platform::SetSyncFault(unflushable);
    const auto restored
        = basQuarantine::RestoreQuarantined(QuarantineFolder(Folder), moved.quarantinePath, { "C:\\a", "x.exe" }, false);
    platform::SetSyncFault(previous);
    EXPECT_EQ(restored.outcome, RestoreResult::Outcome::Failed);
    EXPECT_NE(restored.reason.find("could not be flushed"), std::string::npos) << restored.reason;
    // The failed restore leaves the one record in Q.
    EXPECT_EQ(folderNames().size(), 1u);
}

// Folders a and b give real paths of equal length, so all three records share their leading
// digits.
TEST_F(QuarantineStore, SameNameTwiceGetsTwoFilesListedInNameOrder)
{
    drive.folder().write("a/x.exe", "first");
    drive.folder().write("b/x.exe", "second");
    drive.folder().write("b/a.dll", "third");
    for (const char* path : { "C:\\a\\x.exe", "C:\\b\\x.exe", "C:\\b\\a.dll" })
        ASSERT_EQ(quarantine(path).outcome, QuarantineResult::Outcome::Moved);
    const auto names = folderNames();
    ASSERT_EQ(names.size(), 3u);
    // With equal digits, the a.dll name sorts first; the two x.exe names differ only in their
    // random parts.
    EXPECT_NE(names[1], names[2]);
    const auto entries = basQuarantine::ListQuarantine(QuarantineFolder(Folder));
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].quarantinePath, disk("Q/" + names[i]).string());
    // Entries follow name order, so the a.dll record comes first.
    EXPECT_EQ(entries[0].formerPath, disk("b/a.dll").string());
}

TEST_F(QuarantineStore, ListingShowsWhatItCannotReadByItsOwnName)
{
    // Records of earlier versions hold Windows-form paths.
    plant("0004a.Ovqr", "C:\\a", { 'H', 'E', '0', '\r' });
    // Of the entries planted here, notes.txt, the temporary file and the folder 0004dir are left
    // out of the listing; the two .Ovqr files that cannot be read are still listed.
    drive.folder().write("Q/notes.txt", "no digits");
    // Its digits declare a path of 99 units, which is more than the file holds.
    drive.folder().write("Q/0099short.Ovqr", "too short for 99 units");
    drive.folder().write("Q/.~orvalis-AbC123", "a temporary file");
    drive.folder().write("Q/12x.Ovqr", "three digits");
    drive.folder().makeFolder("Q/0004dir");
    // The six digits match the six characters of C:\a\b, just as 0004 matches C:\a.
    plant("0006b.Ovqr", "C:\\a\\b", {});
    const auto entries = basQuarantine::ListQuarantine(QuarantineFolder(Folder));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].formerPath, "C:\\a");
    EXPECT_EQ(entries[1].formerPath, "C:\\a\\b");
    EXPECT_EQ(entries[1].name, "b");
    for (const std::size_t stray : { 2u, 3u }) {
        // An unreadable record is shown with an empty former path and with its own file name as
        // the name.
        EXPECT_EQ(entries[stray].formerPath, "");
        EXPECT_EQ(entries[stray].quarantinePath, disk("Q/" + entries[stray].name).string());
    }
    EXPECT_EQ(entries[2].name, "0099short.Ovqr");
    EXPECT_EQ(entries[3].name, "12x.Ovqr");
    // A quarantine folder that does not exist lists as empty rather than failing.
    EXPECT_TRUE(basQuarantine::ListQuarantine(QuarantineFolder("C:\\missing")).empty());
}

TEST_F(QuarantineStore, PayloadThatIsNoContainerIsRestoredAsStored)
{
    // The payload begins with MZ rather than a container header, so it is written back unchanged.
    const Bytes raw = { 'M', 'Z', 0x90, 0x00, 0x81, 0xFF };
    const auto stored = plant("0010x.exeRAW.Ovqr", "C:\\a\\x.exe", raw);
    // A restore writes only into an existing folder, so a is made first.
    drive.folder().makeFolder("a");
    const auto restored = basQuarantine::RestoreQuarantined(
        QuarantineFolder(Folder), stored, *basQuarantine::FormerPlaceOf("C:\\a\\x.exe"), false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(restored.destination, disk("a/x.exe").string());
    EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), std::string(raw.begin(), raw.end()));
}

TEST_F(QuarantineStore, DamagedContainerIsRefusedAndTheQuarantineFileKept)
{
    Bytes data(4000);
    // 4000 bytes of abcabd repeated, which the packer stores in its 3 form, as the next assertion
    // checks.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>("abcabd"[i % 6]);
    const Bytes good = HuffmanCodec::pack(data);
    ASSERT_EQ(good[2], '3');
    Bytes badCheck = good;
    // Per the case names, byte 4 is a check byte and bytes 5 to 8 the declared length; each copy
    // damages one of these, and cut drops the last 10 bytes.
    badCheck[4] ^= 0x01;
    Bytes cut(good.begin(), good.end() - 10);
    Bytes longer = good;
    longer[5] += 1; // declares one byte more than the data bits hold
    Bytes zero = good;
    std::fill(zero.begin() + 5, zero.begin() + 9, 0);
    drive.folder().makeFolder("a");
    for (const auto& [what, container] : { std::pair { "check byte", badCheck }, std::pair { "cut short", cut },
             std::pair { "length too long", longer }, std::pair { "length zero", zero } }) {
        // The same name is planted each round, overwriting the record that the last failed restore
        // kept.
        const auto stored = plant("0010x.exeBAD.Ovqr", "C:\\a\\x.exe", container);
        const auto restored
            = basQuarantine::RestoreQuarantined(QuarantineFolder(Folder), stored, { "C:\\a", "x.exe" }, false);
        EXPECT_EQ(restored.outcome, RestoreResult::Outcome::Failed) << what;
        EXPECT_EQ(restored.reason, "the quarantine file is damaged") << what;
        EXPECT_TRUE(std::filesystem::exists(disk("Q/0010x.exeBAD.Ovqr"))) << what;
        // Nothing is written at the destination when the container is damaged.
        EXPECT_FALSE(std::filesystem::exists(disk("a/x.exe"))) << what;
    }
}

TEST_F(QuarantineStore, RestoreWritesOnlyWhereItMay)
{
    // An HE0 container holding new; the restores below expect new back byte for byte.
    const auto stored = plant("0010x.exeOK.Ovqr", "C:\\a\\x.exe", { 'H', 'E', '0', '\r', 'n', 'e', 'w' });
    drive.folder().write("a/kept.exe", "old");
    drive.folder().write("target.txt", "untouched");
    // link.exe points at target.txt, which must stay untouched when a restore aims at the link.
    std::filesystem::create_symlink(disk("target.txt"), disk("a/link.exe"));
    const std::string real = drive.folder().path().string();
    const struct {
        basQuarantine::Destination destination;
        RestoreResult::Outcome outcome;
        const char* reason;
    } cases[] = {
        { { "C:\\a\\..\\..", "x.exe" }, RestoreResult::Outcome::Failed, "the path holds \"..\"" },
        { { "C:\\a\\..", "x.exe" }, RestoreResult::Outcome::Failed, "the path holds \"..\"" },
        { { real + "/a/..", "x.exe" }, RestoreResult::Outcome::Failed, "the path holds \"..\"" },
        { { "C:\\a", ".." }, RestoreResult::Outcome::Failed, "it is not a file name" },
        { { "a", "x.exe" }, RestoreResult::Outcome::Failed, "it is not a full path on a drive of this computer" },
        { { "Q:\\", "x.exe" }, RestoreResult::Outcome::Failed, "it is not a full path on a drive of this computer" },
        { { "C:\\a", "link.exe" }, RestoreResult::Outcome::Failed, "a link stands at the destination" },
        { { "C:\\", "a" }, RestoreResult::Outcome::Failed, "a folder stands at the destination" },
        { { "C:\\missing", "x.exe" }, RestoreResult::Outcome::Failed, "its folder does not exist" },
        { { "C:\\a\\kept.exe", "x.exe" }, RestoreResult::Outcome::Failed,
            "something other than a folder stands in the path of its folder" },
        { { "C:\\a", "kept.exe" }, RestoreResult::Outcome::DestinationExists, "a file of that name is there" },
    };
    // The record survives every refusal, so the same stored path serves each case.
    for (const auto& c : cases) {
        const auto restored = basQuarantine::RestoreQuarantined(QuarantineFolder(Folder), stored, c.destination, false);
        EXPECT_EQ(restored.outcome, c.outcome) << c.destination.folder << " " << c.destination.name;
        EXPECT_EQ(restored.reason, c.reason) << c.destination.folder << " " << c.destination.name;
    }
    EXPECT_EQ(ovtest::ReadAll(disk("a/kept.exe")), "old");
    EXPECT_EQ(ovtest::ReadAll(disk("target.txt")), "untouched");
    EXPECT_TRUE(std::filesystem::exists(disk("Q/0010x.exeOK.Ovqr")));

    // With replacement allowed, kept.exe is overwritten with new and the record is removed.
    const auto replaced
        = basQuarantine::RestoreQuarantined(QuarantineFolder(Folder), stored, { "C:\\a", "kept.exe" }, true);
    ASSERT_EQ(replaced.outcome, RestoreResult::Outcome::Restored) << replaced.reason;
    EXPECT_EQ(ovtest::ReadAll(disk("a/kept.exe")), "new");
    EXPECT_FALSE(std::filesystem::exists(disk("Q/0010x.exeOK.Ovqr")));
}

TEST_F(QuarantineStore, RestoreKeepsTheNameAndLeavesAFileOfAnotherLetterCaseAlone)
{
    const auto stored = plant("0010X.EXEOK.Ovqr", "C:\\a\\X.EXE", { 'H', 'E', '0', '\r', 'n', 'e', 'w' });
    // The file x.exe differs from X.EXE only in letter case; the restore creates X.EXE beside it
    // and leaves it alone.
    drive.folder().write("a/x.exe", "another file");
    const auto restored
        = basQuarantine::RestoreQuarantined(QuarantineFolder(Folder), stored, { "C:\\a", "X.EXE" }, false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(ovtest::ReadAll(disk("a/X.EXE")), "new");
    EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), "another file");
}

TEST_F(QuarantineStore, SourceThatCannotBeStoredStaysWhereItIs)
{
    drive.folder().write("a/x.exe", "payload");
    // Larger than the reader takes whole; a sparse file costs no disk.
    const auto huge = drive.folder().write("a/huge.exe", "");
    // One byte over MaxSourceBytes, the limit the reason below gives as 140000000 bytes.
    std::filesystem::resize_file(huge, basQuarantine::MaxSourceBytes + 1);
    const auto gone = ovtest::JudgedAt(drive.folder().write("a/gone.exe", "payload"));
    // The file is judged while it exists and deleted afterwards, so the quarantine finds it gone.
    std::filesystem::remove(gone.path);
    const struct {
        const char* folder;
        platform::JudgedFile source;
        std::string reason;
    } cases[] = {
        { "C:\\NoSuchFolder", ovtest::JudgedAtWindowsPath("C:\\a\\x.exe"),
            "the quarantine folder " + disk("NoSuchFolder").string() + " is missing" },
        { Folder, gone, "it is gone" },
        { Folder, ovtest::JudgedAt(huge), "it is larger than 140000000 bytes" },
    };
    // Each failure leaves the source in place and nothing in Q; the missing quarantine folder is
    // reported by its real sandbox path.
    for (const auto& c : cases) {
        const auto result = basQuarantine::QuarantineFile(QuarantineFolder(c.folder), c.source, random);
        EXPECT_EQ(result.outcome, QuarantineResult::Outcome::Failed) << c.source.path;
        EXPECT_EQ(result.reason, c.reason) << c.source.path;
    }
    EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), "payload");
    EXPECT_TRUE(std::filesystem::exists(huge));
    EXPECT_TRUE(folderNames().empty());
}

// One round-trip case: a label for the test name, and a path below the sandbox root.
struct AwkwardPath {
    const char* what;
    std::string relative; // below the drive; slashes part folders, a backslash is a character
};

class QuarantineRoundTrip : public QuarantineStore, public testing::WithParamInterface<AwkwardPath> { };

// Every name the file system takes goes into the quarantine and back to the same path;
// the file is given as a walk gives it, by its real path.
TEST_P(QuarantineRoundTrip, ComesBackToTheSamePath)
{
    const std::string relative = GetParam().relative;
    // The content is MZ, 700 r bytes and the relative path itself, so every case's bytes differ.
    const std::string content = "MZ" + std::string(700, 'r') + relative;
    // The path is built in real form directly, since the backslashes in these names are
    // characters, not separators.
    const auto path = drive.folder().path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;

    const auto moved = quarantine(path.string());
    ASSERT_EQ(moved.outcome, QuarantineResult::Outcome::Moved) << moved.reason;
    EXPECT_FALSE(std::filesystem::exists(path));
    const auto names = folderNames();
    ASSERT_EQ(names.size(), 1u);
    // For the 255-byte name, four digits, the name and .Ovqr alone already come to 264 bytes, yet
    // the record's file name stays within MaxNameBytes.
    EXPECT_LE(names[0].size(), QuarantineFormat::MaxNameBytes);
    const auto entries = basQuarantine::ListQuarantine(QuarantineFolder(Folder));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].formerPath, path.string());
    // The name is the real path's last component, backslashes included, e.g. back\slash.com.
    EXPECT_EQ(entries[0].name, path.filename().string());

    const auto place = basQuarantine::FormerPlaceOf(entries[0].formerPath);
    ASSERT_TRUE(place);
    const auto restored
        = basQuarantine::RestoreQuarantined(QuarantineFolder(Folder), entries[0].quarantinePath, *place, false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(restored.destination, path.string());
    EXPECT_EQ(ovtest::ReadAll(path), content);
    EXPECT_TRUE(folderNames().empty());
}

// The path over 260 is 407 relative bytes. The Latin-1 names hold bytes that are not UTF-8, and
// the last name is 250 u bytes plus two two-byte é, 254 bytes.
INSTANTIATE_TEST_SUITE_P(Names, QuarantineRoundTrip,
    testing::Values(AwkwardPath { "backslash", "back\\slash.com" },
        AwkwardPath { "parent step in a name", "Downloads/..\\notes.txt" },
        AwkwardPath { "folder named with a backslash", "x\\y/report.pdf" },
        AwkwardPath { "255-byte name", std::string(251, 'n') + ".exe" },
        AwkwardPath { "path over 260", std::string(200, 'd') + "/" + std::string(200, 'e') + "/f.exe" },
        AwkwardPath { "Latin-1 name", "caf\xe9/r\xe9sum\xe9.exe" },
        AwkwardPath { "UTF-8 name of 254 bytes", std::string(250, 'u') + "\xc3\xa9\xc3\xa9" }),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so 255-byte name becomes
        // 255_byte_name.
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST_F(QuarantineStore, QuarantineThatFailsAfterNamingItsFileRemovesIt)
{
    drive.folder().write("a/x.exe", "kept");
    // Once the quarantine file has its name, it is cut short before the read-back.
    int steps = 0;
    // QuarantineFile calls its fourth argument as it goes; the counter makes the hook act only on
    // its second call.
    const auto result = basQuarantine::QuarantineFile(
        QuarantineFolder(Folder), ovtest::JudgedAtWindowsPath("C:\\a\\x.exe"), random, [&] {
            if (++steps == 2)
                for (const auto& name : folderNames())
                    std::filesystem::resize_file(disk("Q/" + name), 10);
        });

    EXPECT_EQ(result.outcome, QuarantineResult::Outcome::Failed);
    // The read-back compares the record against the source file and fails on the 10-byte cut.
    EXPECT_EQ(result.reason, "the quarantine file did not read back as the file");
    EXPECT_EQ(ovtest::ReadAll(disk("a/x.exe")), "kept");
    // The record that already had its name is removed, and the source is kept.
    EXPECT_TRUE(folderNames().empty());
}

} // namespace
