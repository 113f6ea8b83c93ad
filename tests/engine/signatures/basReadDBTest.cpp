// Tests of the signature-list loader: the list format, damaged lists and files,
// the window fields and the list that the build delivers.
#include "engine/signatures/basReadDB.h"
#include "engine/signatures/HuffmanCodec.h"
#include "tests/engine/signatures/RecordingSignatureWindow.h"
#include "tests/engine/signatures/WindowsPath.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// Views the text's characters as bytes and packs them with the whole-buffer codec, so the loader
// is handed a packed container rather than plain text.
Bytes packed(std::string_view text)
{
    return HuffmanCodec::pack(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A list and a window loaded together. A Loaded reused across loads carries its list over, which
// the tests rely on to see earlier entries dropped.
struct Loaded {
    SignatureList list;
    sigtest::RecordingSignatureWindow window;
};

void load(Loaded& loaded, const Bytes& file)
{
    // Loads from bytes in memory under a fixed list file name; the path-taking form is tested
    // separately.
    basReadDB::LoadDatabaseBytes(file, "morqixD.ovdb", loaded.list, loaded.window);
}

// Entries 1 to N of an array.
Texts entries(const SignatureList::Texts& array) { return Texts(array.begin() + 1, array.end()); }

// A well-formed text must fill the list and the window alike. Entry 0 of the checksums stays
// empty, so entries() starts at 1. The count caption reads ": N", and Label15 shows the window's
// base text plus N.
TEST(basReadDB, ReadsWellFormedLists)
{
    struct Case {
        const char* what;
        std::string text;
        Texts checksums;
        Texts names;
        std::string version;
    };
    // "Version=;" still gives an empty version rather than a report. A name ends at a second
    // colon, and a trailing line break adds no entry.
    const Case cases[] = {
        { "two entries", "Version=1.0;\r\nA1B2:Test.A\r\nC3D4:Test.B", { "A1B2", "C3D4" }, { "Test.A", "Test.B" },
            "1.0" },
        { "version line of 9 characters", "Version=;\r\nA1B2:Test.A", { "A1B2" }, { "Test.A" }, "" },
        { "name cut at a second colon", "Version=2;\r\nX:Name:Extra", { "X" }, { "Name" }, "2" },
        { "version line alone", "Version=3;", {}, {}, "3" },
        { "break after the last entry", "Version=4;\r\nA1:One\r\n", { "A1" }, { "One" }, "4" },
    };
    for (const auto& c : cases) {
        Loaded loaded;
        load(loaded, packed(c.text));
        const std::string count = std::to_string(c.names.size());
        // With two entries this gives "100002", matching Label15 once the window's "100000" is
        // added.
        const std::string listed = std::to_string(100000 + c.names.size());
        EXPECT_EQ(entries(loaded.list.SignatureChecksums()), c.checksums) << c.what;
        EXPECT_EQ(entries(loaded.list.SignatureNames()), c.names) << c.what;
        EXPECT_EQ(loaded.list.SignatureChecksums().front(), "") << c.what;
        EXPECT_EQ(loaded.list.SignatureCount(), count) << c.what;
        EXPECT_EQ(loaded.list.DatabaseVersion(), c.version) << c.what;
        EXPECT_EQ(loaded.window.rows, c.names) << c.what;
        EXPECT_EQ(loaded.window.captions[SignatureLabel::lDB], ": " + count) << c.what;
        EXPECT_EQ(loaded.window.captions[SignatureLabel::Label2], c.version) << c.what;
        EXPECT_EQ(loaded.window.captions[SignatureLabel::Label14], ":" + c.version) << c.what;
        EXPECT_EQ(loaded.window.captions[SignatureLabel::Label15], " " + listed) << c.what;
        EXPECT_TRUE(loaded.window.reports.empty()) << c.what;
    }
}

// A bad line is dropped while the lines around it are kept, and one report per load counts the
// dropped lines. ":One" and "A1:" together give "2 lines could not". A version line too short to
// read is reported, yet the entries after it still load.
TEST(basReadDB, KeepsWellFormedLinesAndReportsTheOthers)
{
    struct Case {
        const char* what;
        std::string text;
        Texts checksums;
        std::string reported;
    };
    const Case cases[] = {
        { "line without a colon", "Version=1;\r\nA1:One\r\nnonsense\r\nB2:Two", { "A1", "B2" }, "1 line could not" },
        { "empty checksum and empty name", "Version=1;\r\n:One\r\nA1:\r\nB2:Two", { "B2" }, "2 lines could not" },
        { "line break without line feed", "Version=1;\r\nA1:One\rB2:Two", { "A1" }, "1 line could not" },
        { "short version line", "V1\r\nA1:One", { "A1" }, "version line is too short" },
    };
    for (const auto& c : cases) {
        Loaded loaded;
        load(loaded, packed(c.text));
        const std::string count = std::to_string(c.checksums.size());
        EXPECT_EQ(entries(loaded.list.SignatureChecksums()), c.checksums) << c.what;
        EXPECT_EQ(loaded.window.captions[SignatureLabel::lDB], ": " + count) << c.what;
        ASSERT_EQ(loaded.window.reports.size(), 1u) << c.what;
        EXPECT_NE(loaded.window.reports[0].find(c.reported), std::string::npos) << loaded.window.reports[0];
    }
}

// A file that cannot be unpacked must empty the list, dropping what an earlier load put there, and
// raise one "cannot be unpacked" report.
TEST(basReadDB, LoadsNothingFromAFileItCannotUnpack)
{
    const std::string text = "Version=1;\r\nA1B2:Test.A\r\nC3D4:Test.B\r\nE5F6:Test.C";
    auto damaged = [&](std::size_t offset, std::uint8_t value) {
        Bytes bytes = packed(text);
        bytes[offset] = value;
        return bytes;
    };
    Bytes truncated = packed(text);
    truncated.resize(truncated.size() - 3);
    Bytes longer = packed(text);
    // Raising byte 5 by 40 makes the declared length larger than the data that follows.
    longer[5] = static_cast<std::uint8_t>(longer[5] + 40);
    // Its last byte holds the last two letters alone, equal ones, whose loss leaves the
    // check byte right: the data decodes as far as it goes, and only its declared length
    // tells that the name "Test.BBB" was cut to "Test.B".
    Bytes lastByteCut = packed("Version=1;\r\nA1B2:Test.A\r\nC3D4:Test.BBB");
    lastByteCut.pop_back();
    // These asserts keep the case meaningful. If the codec stopped reporting Decoded, or the
    // shortfall were not 2 bytes, the case would no longer exercise the loader's length check.
    const auto cutShort = HuffmanCodec::unpack(lastByteCut);
    ASSERT_EQ(cutShort.status, HuffmanCodec::UnpackStatus::Decoded);
    ASSERT_EQ(cutShort.data.size() + 2, static_cast<std::size_t>(cutShort.declaredLength));

    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        { "bad magic", damaged(0, 'h') },
        { "plain text", Bytes(text.begin(), text.end()) },
        { "truncated data bits", truncated },
        { "wrong check byte", damaged(4, static_cast<std::uint8_t>(packed(text)[4] ^ 0x20)) },
        { "length larger than the data", longer },
        { "last byte cut", lastByteCut },
    };
    for (const auto& c : cases) {
        Loaded loaded;
        // A good load first puts OLD in the list, and the window is then reset, so the checks see
        // only what the damaged load did.
        load(loaded, packed("Version=0;\r\nOLD:Old.Entry"));
        loaded.window = {};
        load(loaded, c.file);
        EXPECT_EQ(loaded.list.count(), 0) << c.what;
        EXPECT_EQ(loaded.list.find("OLD"), 0) << c.what;
        EXPECT_TRUE(loaded.window.rows.empty()) << c.what;
        EXPECT_EQ(loaded.window.captions[SignatureLabel::lDB], ": 0") << c.what;
        ASSERT_EQ(loaded.window.reports.size(), 1u) << c.what;
        EXPECT_NE(loaded.window.reports[0].find("cannot be unpacked"), std::string::npos) << c.what;
    }
}

// A second load replaces the first instead of adding to it: entries and version from the first are
// gone.
TEST(basReadDB, RebuildsTheListAtEveryLoad)
{
    Loaded loaded;
    load(loaded, packed("Version=1;\r\nA1:One\r\nB2:Two"));
    load(loaded, packed("Version=2;\r\nC3:Three"));
    EXPECT_EQ(entries(loaded.list.SignatureNames()), Texts { "Three" });
    EXPECT_EQ(loaded.list.find("A1"), 0);
    EXPECT_EQ(loaded.list.DatabaseVersion(), "2");
}

// 40000 entries take indices past 32767, the largest signed 16-bit value. Entry 32768 and the last
// one must both be found, and Label15 shows 100000 + 40000.
TEST(basReadDB, FindsEntriesBeyondSixteenBitIndices)
{
    std::string text = "Version=1;";
    for (int i = 1; i <= 40000; ++i)
        text += "\r\n" + std::to_string(i) + "AB:Name" + std::to_string(i);
    Loaded loaded;
    load(loaded, packed(text));
    EXPECT_EQ(loaded.list.SignatureCount(), "40000");
    EXPECT_EQ(loaded.list.find("40000AB"), 40000);
    EXPECT_EQ(loaded.list.nameOf("32768AB"), "Name32768");
    EXPECT_EQ(loaded.window.captions[SignatureLabel::Label15], " 140000");
}

// The file is loaded through a Windows-form path to the temporary folder. A missing file and an
// empty one must each leave the list empty, with one report naming the cause.
TEST(basReadDB, ReadsTheFileThroughItsPath)
{
    ovtest::TempFolder folder;
    const Bytes file = packed("Version=1;\r\nA1:One");
    const auto path = folder.write("morqixD.ovdb", file);
    const auto empty = folder.write("empty.ovdb", std::string());

    Loaded loaded;
    basReadDB::LoadDatabase(sigtest::windowsPath(path), loaded.list, loaded.window);
    EXPECT_EQ(loaded.list.nameOf("A1"), "One");
    EXPECT_TRUE(loaded.window.reports.empty());

    struct Case {
        std::filesystem::path file;
        const char* reported;
    };
    const Case cases[] = { { folder.path() / "missing.ovdb", "cannot be opened" }, { empty, "is empty" } };
    for (const auto& c : cases) {
        Loaded failed;
        basReadDB::LoadDatabase(sigtest::windowsPath(c.file), failed.list, failed.window);
        EXPECT_EQ(failed.list.count(), 0) << c.file;
        EXPECT_EQ(failed.window.captions[SignatureLabel::lDB], ": 0") << c.file;
        ASSERT_EQ(failed.window.reports.size(), 1u) << c.file;
        EXPECT_NE(failed.window.reports[0].find(c.reported), std::string::npos) << failed.window.reports[0];
    }
}

// The list file placed under the program folder must load without reports, carry a version, and
// hold the test entry named below.
TEST(basReadDB, DeliveredListLoadsCleanlyWithTheTestFileEntry)
{
    Loaded loaded;
    const auto file = std::filesystem::path(OV_PROGRAM_FOLDER) / "Actived" / "morqixD.ovdb";
    basReadDB::LoadDatabase(sigtest::windowsPath(file), loaded.list, loaded.window);
    EXPECT_TRUE(loaded.window.reports.empty());
    EXPECT_FALSE(loaded.list.DatabaseVersion().empty());
    const auto& names = loaded.list.SignatureNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "EICAR-Test-File"), names.end());
}

} // namespace
