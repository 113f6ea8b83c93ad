// The headless scanner end to end: the delivered signature list, the walk and the
// verdict over a folder of real files.
#include "tests/support/PeImageBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>

namespace {

std::string run(const std::string& arguments)
{
    const std::string command = std::string(ORVALIS_SCAN) + " --signatures " + DELIVERED_LIST + " " + arguments;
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

const std::string Eicar = "X5O!P%@AP[4\\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*";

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

} // namespace
