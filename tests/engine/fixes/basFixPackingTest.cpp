// The fix module's quarantine-folder and whole-file packing routines.
#include "engine/fixes/basFix.h"
#include "engine/signatures/HuffmanCodec.h"
#include "engine/signatures/HuffmanError.h"
#include "tests/support/SandboxDrive.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Binary mode keeps every byte, carriage returns included, so packed output compares exactly.
std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FixPacking, CreatesTheQuarantineFolderWhereItsParentExists)
{
    ovtest::SandboxDrive drive;
    EXPECT_TRUE(basFix::CreateQuarantineFolder("C:\\Quarantine"));
    EXPECT_TRUE(std::filesystem::is_directory(drive.folder().path() / "Quarantine"));
    EXPECT_TRUE(basFix::CreateQuarantineFolder("C:\\Quarantine")) << "already there";
    EXPECT_FALSE(basFix::CreateQuarantineFolder("C:\\missing\\Quarantine"));
    drive.write("file", "a file of that name");
    EXPECT_FALSE(basFix::CreateQuarantineFolder("C:\\file"));
}

TEST(FixPacking, EncodesAndDecodesAFileInPlace)
{
    ovtest::SandboxDrive drive;
    std::string content;
    // These are 3000 bytes of a repeating aaab pattern: 2250 a and 750 b.
    for (int i = 0; i < 3000; ++i)
        content += static_cast<char>("aaab"[i % 4]);
    drive.write("x.exe", content);
    const auto file = drive.folder().path() / "x.exe";

    // Source and destination are the same file. The result must equal the codec's own pack of the
    // bytes, so the file routine writes nothing beyond what the codec gives.
    basFix::HuffmanEncodeFile("C:\\x.exe", "C:\\x.exe");
    const std::string packed = readAll(file);
    const auto expected = HuffmanCodec::pack(std::vector<std::uint8_t>(content.begin(), content.end()));
    EXPECT_EQ(packed, std::string(expected.begin(), expected.end()));
    EXPECT_EQ(packed.substr(0, 4), "HE3\r");

    basFix::HuffmanDecodeFile("C:\\x.exe", "C:\\y.exe");
    EXPECT_EQ(readAll(drive.folder().path() / "y.exe"), content);
    EXPECT_EQ(readAll(file), packed) << "a separate destination leaves the source";
}

TEST(FixPacking, MissingSourceThrowsAndWritesNothing)
{
    ovtest::SandboxDrive drive;
    // Both routines must throw HuffmanError before anything creates the destination.
    for (const auto routine : { &basFix::HuffmanEncodeFile, &basFix::HuffmanDecodeFile }) {
        try {
            routine("C:\\gone.exe", "C:\\out.exe");
            ADD_FAILURE() << "no error";
        } catch (const HuffmanError& error) {
            EXPECT_EQ(error.description(), "Source file does not exist");
        }
        EXPECT_FALSE(std::filesystem::exists(drive.folder().path() / "out.exe"));
    }
}

} // namespace
