// The command line as the entry routine reads it.
#include "platform/gui/CommandLine.h"
#include "platform/Drives.h"
#include "tests/support/SandboxDrive.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(CommandLine, JoinsArgumentsAndNamesLinuxPathsByDrive)
{
    ovtest::SandboxDrive sandbox;
    const std::string path = sandbox.folder().makeFolder("My Files").string();

    const char* scan[] = { "Orvalis", "/S", path.c_str() };
    EXPECT_EQ(platform::CommandLineText(3, scan), "/S C:\\My Files");
    // The switch itself is never a path; text outside every drive stays as written.
    const char* other[] = { "Orvalis", "/U", "/nowhere-of-orvalis/x" };
    EXPECT_EQ(platform::CommandLineText(3, other), "/U /nowhere-of-orvalis/x");
    const char* none[] = { "Orvalis" };
    EXPECT_EQ(platform::CommandLineText(1, none), "");
}

TEST(CommandLine, NamesByTheirRealPathWhatNoWindowsFormReaches)
{
    ovtest::SandboxDrive sandbox;
    // "C:\\Downloads\\..\\notes.txt" would be C:\\notes.txt, and 260 characters are too many.
    const std::string backslash = (sandbox.folder().path() / "Downloads" / "..\\notes.txt").string();
    const std::string longPath = (sandbox.folder().path() / std::string(200, 'd') / std::string(60, 'f')).string();
    for (const auto& path : { backslash, longPath }) {
        const char* scan[] = { "Orvalis", "/S", path.c_str() };
        EXPECT_EQ(platform::CommandLineText(3, scan), "/S " + path);
    }
}

// "\notes.txt" and "C:notes.txt" are Linux names too: started in the file's folder, the
// name is that file; only a name that names no file there is read in Windows form.
TEST(CommandLine, AWindowsFormNameOfAFileHereIsThatFile)
{
    ovtest::SandboxDrive sandbox;
    const auto workingFolder = std::filesystem::current_path();
    const auto work = sandbox.folder().makeFolder("work");
    sandbox.folder().write("work/\\notes.txt", "x");
    sandbox.folder().write("work/C:notes.txt", "x");
    std::filesystem::current_path(work);
    const struct {
        const char* given;
        std::string expected;
    } cases[] = {
        { "\\notes.txt", (work / "\\notes.txt").string() },
        { "C:notes.txt", "C:\\work\\C:notes.txt" },
        { "\\missing.txt", "\\missing.txt" },
        { "C:missing.txt", "C:missing.txt" },
    };
    for (const auto& c : cases) {
        const char* scan[] = { "Orvalis", "/S", c.given };
        EXPECT_EQ(platform::CommandLineText(3, scan), "/S " + c.expected) << c.given;
    }
    std::filesystem::current_path(workingFolder);
}

struct StartedIn {
    std::vector<const char*> arguments;
    const char* expected;
};

class CommandLineFromFolder : public testing::TestWithParam<StartedIn> { };

// Started in C:\work: what follows the switch is one path, a Linux one taken from there.
TEST_P(CommandLineFromFolder, NamesThePathAfterTheSwitchByDrive)
{
    ovtest::SandboxDrive sandbox;
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(sandbox.folder().makeFolder("work"));
    std::vector<const char*> argv { "Orvalis" };
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());

    const std::string text = platform::CommandLineText(static_cast<int>(argv.size()), argv.data());

    std::filesystem::current_path(workingFolder);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(RelativeSplitOrWindowsForm, CommandLineFromFolder,
    testing::Values(StartedIn { { "/S", "t1" }, "/S C:\\work\\t1" }, StartedIn { { "/S", "./t1" }, "/S C:\\work\\t1" },
        StartedIn { { "/S", "." }, "/S C:\\work" }, StartedIn { { "/S", "../t2/x.com" }, "/S C:\\t2\\x.com" },
        // A name the shell split at its blank is still one path.
        StartedIn { { "/S", "My", "Files" }, "/S C:\\work\\My Files" },
        // Leaving the drive names no drive: the text stays as written.
        StartedIn { { "/S", "../.." }, "/S ../.." },
        StartedIn { { "/s", "c:\\data" }, "/s c:\\data" }, StartedIn { { "/S", " " }, "/S  " },
        StartedIn { { "/S" }, "/S" }));

} // namespace
