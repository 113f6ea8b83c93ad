// The command line as the entry routine reads it.
#include "platform/gui/CommandLine.h"
#include "platform/Drives.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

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

} // namespace
