// The headless scanner end to end: the delivered signature list, the walk and the
// verdict over a folder of real files.
#include "tests/support/AntivirusTestFile.h"
#include "tests/support/PeImageBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

enum class Stream { Output, Errors };

// What the scanner prints on one of its streams.
std::string run(const std::string& arguments, Stream stream = Stream::Output)
{
    const std::string command = std::string(ORVALIS_SCAN) + " --signatures " + DELIVERED_LIST + " " + arguments
        + (stream == Stream::Errors ? " 2>&1 >/dev/null" : "");
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer {};
    while (pipe && std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()))
        output += buffer.data();
    return output;
}

std::set<std::string> lines(const std::string& text)
{
    std::set<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.insert(line);
    return result;
}

const std::string Eicar(ovtest::AntivirusTestFile);

TEST(OrvalisScan, NamesEachDetectionOfAFolderAndNothingElse)
{
    ovtest::TempFolder folder;
    const auto eicar = folder.write("eicar.com", Eicar);
    const auto eicarWithBreak = folder.write("deep/er/eicar.txt", Eicar + "\r\n");
    const auto image = folder.write(
        "Tool.EXE", ovtest::PeImageBuilder().entryCode(ovtest::HexBytes("90 60 E8 05 05 05 05 61 E9")).build());
    const auto autorun = folder.write("autorun.inf", "[autorun]\r\nshellexecute=x.exe\r\n");
    folder.write("clean.txt", "nothing to see here");

    EXPECT_EQ(lines(run(folder.path().string())),
        (std::set<std::string> { "EICAR-Test-File\t" + eicar.string(), "EICAR-Test-File\t" + eicarWithBreak.string(),
            "Win32/Expiro\t" + image.string() }));
    // The autorun file is a detection of the heuristics only.
    EXPECT_EQ(lines(run("--heuristics " + autorun.string())),
        (std::set<std::string> { "Malware Autorun\t" + autorun.string() }));
}

// Neither a name holding a backslash nor a path too long for the Windows calls keeps a file
// from its verdict; a file that cannot be read is named on the error stream.
TEST(OrvalisScan, JudgesDeepPathsAndBackslashNamesAndNamesWhatItCannotRead)
{
    ovtest::TempFolder folder;
    std::string deep;
    for (int level = 0; level < 5; ++level)
        deep += std::string(59, static_cast<char>('a' + level)) + "/";
    const std::string deepFile = folder.write(deep + "eicar.com", Eicar).string();
    const std::string slashFile = folder.write("back\\slash.com", Eicar).string();
    const std::string pipe = (folder.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_GE(deepFile.size(), 300u);

    const std::set<std::string> found { "EICAR-Test-File\t" + deepFile, "EICAR-Test-File\t" + slashFile };
    EXPECT_EQ(lines(run(folder.path().string())), found);
    EXPECT_EQ(lines(run("'" + deepFile + "' '" + slashFile + "'")), found);
    EXPECT_EQ(lines(run(folder.path().string(), Stream::Errors)),
        std::set<std::string> { "orvalis-scan: " + pipe + ": not a regular file" });
}

} // namespace
