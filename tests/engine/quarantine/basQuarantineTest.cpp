// Quarantining, listing and restoring files on a sandbox drive.
#include "engine/quarantine/basQuarantine.h"
#include "engine/quarantine/QuarantineFormat.h"
#include "engine/signatures/HuffmanCodec.h"
#include "tests/support/SandboxDrive.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using basQuarantine::QuarantineResult;
using basQuarantine::RestoreResult;
using Bytes = std::vector<std::uint8_t>;

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
        return basQuarantine::QuarantineFile(Folder, winPath, random);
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
    std::string content(3000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 7) % 13); // compresses: stored as an "HE3" container
    drive.folder().write("a/x.exe", content);

    const auto moved = quarantine("C:\\a\\x.exe");
    ASSERT_EQ(moved.outcome, QuarantineResult::Outcome::Moved) << moved.reason;
    EXPECT_FALSE(std::filesystem::exists(disk("a/x.exe")));
    const auto names = folderNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex("0010x\\.exe[A-Z0-9]{7,8}\\.Ovqr"))) << names[0];
    EXPECT_EQ(moved.quarantinePath, std::string(Folder) + "\\" + names[0]);
    struct stat info { };
    ASSERT_EQ(::stat(disk("Q/" + names[0]).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string stored = readAll(disk("Q/" + names[0]));
    EXPECT_EQ(stored.substr(0, 24), std::string("C\0:\0\\\0a\0\\\0x\0.\0e\0x\0e\0H\0E\0", 24));
    EXPECT_EQ(stored.substr(24, 4), std::string("3\0\r\0", 4));

    const auto entries = basQuarantine::ListQuarantine(Folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "x.exe");
    EXPECT_EQ(entries[0].formerPath, "C:\\a\\x.exe");
    EXPECT_EQ(entries[0].quarantinePath, moved.quarantinePath);

    const auto restored = basQuarantine::RestoreQuarantined(moved.quarantinePath, "C:\\a\\x.exe", false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(readAll(disk("a/x.exe")), content);
    EXPECT_TRUE(folderNames().empty());
}

TEST_F(QuarantineStore, FileGivenByItsRealPathIsRecordedByItsDrivePath)
{
    drive.folder().write("a/Real.exe", "content");

    const auto moved = quarantine(disk("a/Real.exe").string());

    ASSERT_EQ(moved.outcome, QuarantineResult::Outcome::Moved) << moved.reason;
    const auto entries = basQuarantine::ListQuarantine(Folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Real.exe");
    EXPECT_EQ(entries[0].formerPath, "C:\\a\\Real.exe");
    const auto restored = basQuarantine::RestoreQuarantined(moved.quarantinePath, entries[0].formerPath, false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(readAll(disk("a/Real.exe")), "content");
}

TEST_F(QuarantineStore, SameNameTwiceGetsTwoFilesListedInNameOrder)
{
    drive.folder().write("a/x.exe", "first");
    drive.folder().write("b/x.exe", "second");
    drive.folder().write("b/a.dll", "third");
    for (const char* path : { "C:\\a\\x.exe", "C:\\b\\x.exe", "C:\\b\\a.dll" })
        ASSERT_EQ(quarantine(path).outcome, QuarantineResult::Outcome::Moved);
    const auto names = folderNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_NE(names[1], names[2]);
    const auto entries = basQuarantine::ListQuarantine(Folder);
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].quarantinePath, std::string(Folder) + "\\" + names[i]);
    EXPECT_EQ(entries[0].formerPath, "C:\\b\\a.dll");
}

TEST_F(QuarantineStore, ListingSkipsWhatItCannotReadAndGoesOn)
{
    plant("0004a.Ovqr", "C:\\a", { 'H', 'E', '0', '\r' });
    drive.folder().write("Q/notes.txt", "no digits");
    drive.folder().write("Q/0099short.Ovqr", "too short for 99 units");
    drive.folder().write("Q/.~orvalis-AbC123", "a temporary file");
    drive.folder().write("Q/12x.Ovqr", "three digits");
    drive.folder().makeFolder("Q/0004dir");
    plant("0006b.Ovqr", "C:\\a\\b", {});
    const auto entries = basQuarantine::ListQuarantine(Folder);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].formerPath, "C:\\a");
    EXPECT_EQ(entries[1].formerPath, "C:\\a\\b");
    EXPECT_EQ(entries[1].name, "b");
    EXPECT_TRUE(basQuarantine::ListQuarantine("C:\\missing").empty());
}

TEST_F(QuarantineStore, PayloadThatIsNoContainerIsRestoredAsStored)
{
    const Bytes raw = { 'M', 'Z', 0x90, 0x00, 0x81, 0xFF };
    const auto stored = plant("0010x.exeRAW.Ovqr", "C:\\a\\x.exe", raw);
    drive.folder().makeFolder("a");
    const auto restored = basQuarantine::RestoreQuarantined(stored, "C:\\a\\x.exe", false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(readAll(disk("a/x.exe")), std::string(raw.begin(), raw.end()));
}

TEST_F(QuarantineStore, DamagedContainerIsRefusedAndTheQuarantineFileKept)
{
    Bytes data(4000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>("abcabd"[i % 6]);
    const Bytes good = HuffmanCodec::pack(data);
    ASSERT_EQ(good[2], '3');
    Bytes badCheck = good;
    badCheck[4] ^= 0x01;
    Bytes cut(good.begin(), good.end() - 10);
    Bytes longer = good;
    longer[5] += 1; // declares one byte more than the data bits hold
    Bytes zero = good;
    std::fill(zero.begin() + 5, zero.begin() + 9, 0);
    drive.folder().makeFolder("a");
    for (const auto& [what, container] : { std::pair { "check byte", badCheck }, std::pair { "cut short", cut },
             std::pair { "length too long", longer }, std::pair { "length zero", zero } }) {
        const auto stored = plant("0010x.exeBAD.Ovqr", "C:\\a\\x.exe", container);
        const auto restored = basQuarantine::RestoreQuarantined(stored, "C:\\a\\x.exe", false);
        EXPECT_EQ(restored.outcome, RestoreResult::Outcome::Failed) << what;
        EXPECT_EQ(restored.reason, "the quarantine file is damaged") << what;
        EXPECT_TRUE(std::filesystem::exists(disk("Q/0010x.exeBAD.Ovqr"))) << what;
        EXPECT_FALSE(std::filesystem::exists(disk("a/x.exe"))) << what;
    }
}

TEST_F(QuarantineStore, RestoreWritesOnlyWhereItMay)
{
    const auto stored = plant("0010x.exeOK.Ovqr", "C:\\a\\x.exe", { 'H', 'E', '0', '\r', 'n', 'e', 'w' });
    drive.folder().write("a/kept.exe", "old");
    drive.folder().write("target.txt", "untouched");
    std::filesystem::create_symlink(disk("target.txt"), disk("a/link.exe"));
    const struct {
        const char* destination;
        RestoreResult::Outcome outcome;
        const char* reason;
    } cases[] = {
        { "C:\\a\\..\\..\\x.exe", RestoreResult::Outcome::Failed, "the path holds \"..\"" },
        { "C:\\a\\../x.exe", RestoreResult::Outcome::Failed, "the path holds \"..\"" },
        { "a\\x.exe", RestoreResult::Outcome::Failed, "it is not a full path on a drive of this computer" },
        { "Q:\\x.exe", RestoreResult::Outcome::Failed, "it is not a full path on a drive of this computer" },
        { "C:\\a\\link.exe", RestoreResult::Outcome::Failed, "a link stands at the destination" },
        { "C:\\a", RestoreResult::Outcome::Failed, "a folder stands at the destination" },
        { "C:\\a\\kept.exe", RestoreResult::Outcome::DestinationExists, "a file of that name is there" },
    };
    for (const auto& c : cases) {
        const auto restored = basQuarantine::RestoreQuarantined(stored, c.destination, false);
        EXPECT_EQ(restored.outcome, c.outcome) << c.destination;
        EXPECT_EQ(restored.reason, c.reason) << c.destination;
    }
    EXPECT_EQ(readAll(disk("a/kept.exe")), "old");
    EXPECT_EQ(readAll(disk("target.txt")), "untouched");
    EXPECT_TRUE(std::filesystem::exists(disk("Q/0010x.exeOK.Ovqr")));

    const auto replaced = basQuarantine::RestoreQuarantined(stored, "C:\\a\\kept.exe", true);
    ASSERT_EQ(replaced.outcome, RestoreResult::Outcome::Restored) << replaced.reason;
    EXPECT_EQ(readAll(disk("a/kept.exe")), "new");
    EXPECT_FALSE(std::filesystem::exists(disk("Q/0010x.exeOK.Ovqr")));
}

TEST_F(QuarantineStore, RestoreKeepsTheNameAndLeavesAFileOfAnotherLetterCaseAlone)
{
    const auto stored = plant("0010X.EXEOK.Ovqr", "C:\\a\\X.EXE", { 'H', 'E', '0', '\r', 'n', 'e', 'w' });
    drive.folder().write("a/x.exe", "another file");
    const auto restored = basQuarantine::RestoreQuarantined(stored, "C:\\a\\X.EXE", false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(readAll(disk("a/X.EXE")), "new");
    EXPECT_EQ(readAll(disk("a/x.exe")), "another file");
}

TEST_F(QuarantineStore, SourceThatCannotBeStoredStaysWhereItIs)
{
    drive.folder().write("a/x.exe", "payload");
    // Larger than the reader takes whole; a sparse file costs no disk.
    const auto huge = drive.folder().write("a/huge.exe", "");
    std::filesystem::resize_file(huge, basQuarantine::MaxSourceBytes + 1);
    const struct {
        const char* folder;
        const char* source;
        const char* reason;
    } cases[] = {
        { "C:\\NoSuchFolder", "C:\\a\\x.exe", "the quarantine file could not be written: No such file or directory" },
        { Folder, "C:\\a\\gone.exe", "it could not be opened" },
        { Folder, "C:\\a\\huge.exe", "it is larger than 140000000 bytes" },
    };
    for (const auto& c : cases) {
        const auto result = basQuarantine::QuarantineFile(c.folder, c.source, random);
        EXPECT_EQ(result.outcome, QuarantineResult::Outcome::Failed) << c.source;
        EXPECT_EQ(result.reason, c.reason) << c.source;
    }
    EXPECT_EQ(readAll(disk("a/x.exe")), "payload");
    EXPECT_TRUE(std::filesystem::exists(huge));
    EXPECT_TRUE(folderNames().empty());
}

TEST_F(QuarantineStore, PathAtTheLengthLimitGoesAndComesBack)
{
    // 259 characters, the longest path a file call takes.
    const std::string folderName(120, 'd');
    std::string relative = folderName + "\\" + folderName + "\\";
    relative += std::string(259 - 3 - relative.size() - 4, 'f') + ".exe";
    const std::string path = "C:\\" + relative;
    ASSERT_EQ(path.size(), 259u);
    std::string onDisk = relative;
    std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
    drive.folder().write(onDisk, "at the limit");

    const auto moved = quarantine(path);
    ASSERT_EQ(moved.outcome, QuarantineResult::Outcome::Moved) << moved.reason;
    EXPECT_EQ(folderNames()[0].substr(0, 4), "0259");
    const auto entries = basQuarantine::ListQuarantine(Folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].formerPath, path);
    const auto restored = basQuarantine::RestoreQuarantined(moved.quarantinePath, path, false);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::Restored) << restored.reason;
    EXPECT_EQ(readAll(disk(onDisk)), "at the limit");
}

} // namespace
