// Name heuristic: .vmx program files named like the worm's, above its size.
#include "engine/heuristics/basNameHeur.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

using ovtest::SandboxDrive;

namespace {

TEST(CheckNameHeuristic, NamesOnlyLargeProgramsWithTheWormsName)
{
    SandboxDrive drive;
    // Only the first two files begin with "MZ". That lets the third file show that a worm-like
    // name is not enough without that start.
    drive.folder().write("jwgkvsq.vmx", std::string("MZ rest"));
    drive.folder().write("other.vmx", std::string("MZ rest"));
    drive.folder().write("jwgdata.vmx", std::string("not a program"));
    // Sizes are passed as text. 150001 is named and 150000 is not, so the size must be above
    // 150000. Upper case still matches, and a file that was never written is not named.
    const struct {
        const char* file;
        const char* size;
        const char* expected;
    } cases[] = {
        { "jwgkvsq.vmx", "150001", "Conficker.Variants" },
        { "JWGKVSQ.VMX", "150001", "Conficker.Variants" },
        { "jwgkvsq.vmx", "150000", "" },
        { "other.vmx", "900000", "" },
        { "jwgdata.vmx", "900000", "" },
        { "missing_jwg.vmx", "900000", "" },
    };
    // Each case goes in as the Windows path of the file, and a failure prints the file and size.
    for (const auto& c : cases)
        EXPECT_EQ(basNameHeur::CheckNameHeuristic(SandboxDrive::win(c.file), c.size), c.expected)
            << c.file << " " << c.size;
}

} // namespace
