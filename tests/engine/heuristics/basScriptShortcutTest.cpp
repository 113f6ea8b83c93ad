// Shortcut check: missing script targets, target-less shortcuts with the telltale
// bytes, and script arguments.
#include "engine/heuristics/basScriptShortcut.h"
#include "engine/files/basFile.h"
#include "engine/flags/OvFlags.h"
#include "tests/platform/shelllink/builder/ShellLinkBuilder.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

using ovtest::SandboxDrive;
using ovtest::ShellLinkSpec;

namespace {

struct ShortcutCase {
    const char* what;
    std::string bytes;
    std::int16_t expected;
};

std::string linkTo(const std::string& target, std::optional<std::string> arguments = std::nullopt)
{
    ShellLinkSpec fields;
    fields.infoBase = target;
    fields.arguments = std::move(arguments);
    const auto bytes = ovtest::buildShellLink(fields);
    return { bytes.begin(), bytes.end() };
}

// An item list that leaves the drives after the computer item, so the link has no
// file-system target while its bytes hold the computer's class id.
std::string linkWithoutTarget()
{
    ShellLinkSpec fields;
    fields.itemListPath = "C:\\x";
    auto bytes = ovtest::buildShellLink(fields);
    bytes[0x4C + 2 + 20 + 2] = 0x71;
    return { bytes.begin(), bytes.end() };
}

TEST(CheckShortcut, TargetsArgumentsAndTelltaleBytes)
{
    SandboxDrive drive;
    drive.folder().write("Here/run.vbs", std::string("x"));
    drive.folder().write("Here/tool.exe", std::string("x"));

    const ShortcutCase cases[] = {
        { "missing .vbs target", linkTo("C:\\Gone\\run.vbs"), OvTrue },
        { "existing .vbs target, other letter case", linkTo("C:\\here\\RUN.vbs"), OvFalse },
        { "missing .scr target", linkTo("C:\\Gone\\saver.scr"), OvTrue },
        { "missing .db target", linkTo("C:\\Gone\\thumbs.db"), OvTrue },
        { "missing .exe target", linkTo("C:\\Gone\\tool.exe"), OvFalse },
        { "existing target run as VBScript", linkTo("C:\\Here\\tool.exe", "//e:vbscript x.txt"), OvTrue },
        { "other arguments", linkTo("C:\\Here\\tool.exe", "/e:vbscript x.txt"), OvFalse },
        { "no target, class id bytes", linkWithoutTarget(), OvTrue },
        { "not a shortcut, telltale bytes", std::string("junk \xEA\x3A\x69 junk"), OvTrue },
        { "not a shortcut, plain text", std::string("just some text"), OvFalse },
    };
    for (const auto& c : cases) {
        drive.folder().write("test.lnk", c.bytes);
        const std::int32_t handle = basFile::OpenForRead(SandboxDrive::win("test.lnk"));
        EXPECT_EQ(basScript::CheckShortcut(handle), c.expected) << c.what;
        basFile::CloseFileHandle(handle);
    }
    // A handle that is not open reads as nothing.
    EXPECT_EQ(basScript::CheckShortcut(0), OvFalse);
}

} // namespace
